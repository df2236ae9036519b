// TOGLLabel: a line of text drawn into the view it names after that view's OnPaint, at a client
// point or at the place where the camera puts a world point, always facing the screen.
//
// Its glyphs come from FreeType through fontconfig, rasterised at the device's pixel size (the
// screen's resolution: a 12-point label is 16 pixels at 96 dpi and 32 at 192), so that text is
// as sharp on a HiDPI screen as on any other, never a small bitmap scaled up. Every label of a
// font and pixel size shares one atlas of glyphs, each added when a text first uses it, and one
// texture of it in each view's context, given back before that context goes.
//
// It draws over everything before it (the scene and the grid), unlit and without depth. The
// labels of a view are drawn together, by the first of them to name it: the glyphs of one font
// in one draw, so that a hundred labels cost little more than one. They put back every piece of
// state they change: in a fixed-function view through glPushAttrib, in a core
// profile by reading each binding and setting it back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LabelGeometry.h"
#include "OGLClass.h"
#include "OGLView.h"
#include "SceneHelper.h"
#include "platform/Export.h"
#include "platform/Types.h"

namespace ogl {

// Where a label's point is: in the view's client area, or in the world.
enum TLabelPlacement : unsigned char { lpClient, lpWorld };
// The identifiers of TLabelPlacement in a description.
// @{
inline constexpr std::string_view kLabelPlacementIdentifiers[] = {"lpClient", "lpWorld"};
inline constexpr plat::EnumType kLabelPlacementType{"TLabelPlacement", kLabelPlacementIdentifiers};
// @}

// A text label drawn into View; see the file's comment. Each change of a setting is reported to
// OnChange and redraws View.
class OGLSCENE_API TOGLLabel : public TOGLComponent, public TSceneHelper {
  PLAT_CLASS(TOGLLabel, TOGLComponent)

 public:
  // A label owned by `owner`, drawn into no view, with no text: white, 12-point "Sans", at the
  // client point (0, 0).
  explicit TOGLLabel(plat::TComponent* owner);
  ~TOGLLabel() override;

  // The view it is drawn into; nullptr at first, and again when the view is destroyed.
  // @{
  [[nodiscard]] TOGLView* View() const { return view_; }
  void SetView(TOGLView* view);
  // @}
  // The text, in UTF-8, on one line; an ill-formed sequence shows as U+FFFD.
  // @{
  [[nodiscard]] const std::string& Text() const { return text_; }
  void SetText(std::string_view value);
  // @}
  // The font family as fontconfig names it, which takes its nearest match for one it lacks.
  // @{
  [[nodiscard]] const std::string& FontName() const { return fontName_; }
  void SetFontName(std::string_view value);
  // @}
  // The size in points (1/72 inch on the screen); a value below 1 is ignored.
  // @{
  [[nodiscard]] int FontSize() const { return fontSize_; }
  void SetFontSize(int value);
  // @}
  // The colour of the text (0x00BBGGRR; the top byte is ignored).
  // @{
  [[nodiscard]] plat::TColor Color() const { return color_; }
  void SetColor(plat::TColor value);
  // @}
  // The point where the text's baseline begins: with lpClient (X, Y) in the view's client pixels
  // from its top-left corner, with lpWorld (X, Y, Z) in the world, placed where the camera puts
  // it (on the nearest pixel) and not drawn while it is behind the camera.
  // @{
  [[nodiscard]] TLabelPlacement Placement() const { return placement_; }
  void SetPlacement(TLabelPlacement value);
  [[nodiscard]] float X() const { return x_; }
  void SetX(float value);
  [[nodiscard]] float Y() const { return y_; }
  void SetY(float value);
  [[nodiscard]] float Z() const { return z_; }
  void SetZ(float value);
  // @}
  // The pixel size of its glyphs on the present screen: FontSize at the screen's resolution.
  [[nodiscard]] int PixelSize() const;

  // Tells OnChange, then redraws View when its window exists.
  void Changed() override;

  // The label as View's helper.
  // @{
  [[nodiscard]] THelperPlace Place() const override { return THelperPlace::Labels; }
  void DrawHelper(const THelperFrame& frame) override;
  void ContextEnding(TOGLView& view) override;
  // @}

 protected:
  // Forgets a view that is destroyed.
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

 private:
  template <class T>
  void Update(T& field, T value);
  void LeaveView();
  static void ReleaseObjects(TOGLView& view);
  // A setting that changes the glyphs.
  void UpdateText(std::string& field, std::string_view value);
  // The font and the glyphs for the present text and screen; false when no font opens.
  bool LayOut();
  // The client pixel of the baseline's start in this frame; nothing when the camera shows none.
  [[nodiscard]] std::optional<label::ClientPoint> Origin(const THelperFrame& frame) const;
  // Adds its glyphs in this frame to the batch of its font.
  void AddGlyphs(const THelperFrame& frame, std::vector<label::GlyphBatch>& batches);
  // The two ways of drawing the batches of the view's labels (OGLLabelFixedFunction.cpp,
  // OGLLabelCoreProfile.cpp).
  void DrawFixedFunction(const std::vector<label::GlyphBatch>& batches);
  void DrawCoreProfile(const std::vector<label::GlyphBatch>& batches);
  // Says once why the label draws nothing.
  void Refuse(const std::string& reason);

  TOGLView* view_ = nullptr;
  std::string text_;
  std::string fontName_ = "Sans";
  int fontSize_ = 12;
  plat::TColor color_ = plat::clWhite;
  TLabelPlacement placement_ = lpClient;
  float x_ = 0.0F;
  float y_ = 0.0F;
  float z_ = 0.0F;
  text::TGlyphFont* font_ = nullptr;  // shared, at the pixel size of the last layout
  std::vector<text::GlyphQuad> quads_;
  bool layoutStale_ = true;
  std::string refused_;  // the last reason said, so that it is said once in a context
};

}  // namespace ogl
