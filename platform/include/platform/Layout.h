// The value types of layout: anchors, size constraints, the can-resize event, and the
// rounding by which geometry is scaled between resolutions.
#pragma once

#include "platform/ClassInfo.h"
#include "platform/Event.h"
#include "platform/Export.h"
#include "platform/Persistent.h"

namespace plat {

// The edges of its parent that a control keeps its distance to when the parent is resized,
// and their identifiers in a description.
// @{
enum TAnchorKind : unsigned char { akLeft, akTop, akRight, akBottom };
extern OGLSCENE_API const EnumType kAnchorKindType;
// @}
// A set of TAnchorKind, one bit per edge.
using TAnchors = unsigned;
// The bit of each edge, and a control's anchors at first: left and top, which keep it where
// it is.
// @{
inline constexpr TAnchors kAnchorLeft = 1U << akLeft;
inline constexpr TAnchors kAnchorTop = 1U << akTop;
inline constexpr TAnchors kAnchorRight = 1U << akRight;
inline constexpr TAnchors kAnchorBottom = 1U << akBottom;
inline constexpr TAnchors kDefaultAnchors = kAnchorLeft | kAnchorTop;
// @}

// A handler may change the proposed width and height, or refuse the change with Resize = false.
using TCanResizeEvent = TEvent<TObject*, int&, int&, bool&>;

// The smallest and largest width and height of a control; 0 bounds nothing.
class OGLSCENE_API TSizeConstraints : public TPersistent {
  PLAT_CLASS(TSizeConstraints, TPersistent)

 public:
  TSizeConstraints() = default;
  // The bounds in pixels, 0 at first; a negative value is stored as 0.
  // @{
  [[nodiscard]] int MinWidth() const { return minWidth_; }
  void SetMinWidth(int value) { Update(minWidth_, value); }
  [[nodiscard]] int MinHeight() const { return minHeight_; }
  void SetMinHeight(int value) { Update(minHeight_, value); }
  [[nodiscard]] int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int value) { Update(maxWidth_, value); }
  [[nodiscard]] int MaxHeight() const { return maxHeight_; }
  void SetMaxHeight(int value) { Update(maxHeight_, value); }
  // @}
  // Told of every effective change; the control bound here applies the constraints again.
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }
  void CopyFrom(const TPersistent* source) override;

  // `width` and `height` brought within the bounds; a maximum below the minimum yields to it.
  void Apply(int& width, int& height) const;
  // Whether any bound is set.
  [[nodiscard]] bool Any() const { return (minWidth_ | minHeight_ | maxWidth_ | maxHeight_) != 0; }

 private:
  void Update(int& field, int value);

  int minWidth_ = 0;
  int minHeight_ = 0;
  int maxWidth_ = 0;
  int maxHeight_ = 0;
  TNotifyEvent onChange_;
};

// value * numerator / denominator, rounded half away from zero, as Win32's MulDiv; the
// denominator must not be 0.
OGLSCENE_API int MulDiv(int value, int numerator, int denominator);

}  // namespace plat
