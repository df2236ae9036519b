// The value types of layout: the anchor identifiers, size constraints and MulDiv.
#include <algorithm>
#include <cstdint>

#include "platform/Layout.h"

namespace plat {

namespace {
// Holds a control's size limits and fits proposed sizes to them, with 0 meaning no limit. The
// setters described here and CopyFrom report changes through onChange_, by which the owning
// control learns to check its bounds again; Apply only computes and reports nothing.
constexpr std::string_view kAnchorIdentifiers[] = {"akLeft", "akTop", "akRight", "akBottom"};

// A bound of 0 bounds nothing, so a size below 0 that no minimum asks about stays as it is.
int Clamp(int value, int minimum, int maximum) {
  // The minimum is applied last and wins a conflict: 150 with minimum 200 and maximum 100 goes to
  // 100 and then to 200.
  if (maximum != 0) value = std::min(value, maximum);
  return minimum != 0 ? std::max(value, minimum) : value;
}
}  // namespace

const EnumType kAnchorKindType{"TAnchorKind", kAnchorIdentifiers};

const ClassInfo& TSizeConstraints::StaticClass() {
  static constexpr PropertyInfo kProperties[] = {
      IntegerProperty<&TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight>("MaxHeight", 0),
      IntegerProperty<&TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth>("MaxWidth", 0),
      IntegerProperty<&TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight>("MinHeight", 0),
      IntegerProperty<&TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth>("MinWidth", 0),
  };
  static const ClassInfo info = DescribeClass<TSizeConstraints>("TSizeConstraints", kProperties);
  return info;
}

void TSizeConstraints::Update(int& field, int value) {
  // A negative limit becomes 0, which is no limit. Clamping before the comparison means that
  // setting -5 over 0 counts as no change.
  value = std::max(value, 0);
  if (field == value) return;
  field = value;
  if (onChange_.Assigned()) onChange_(this);
}

void TSizeConstraints::CopyFrom(const TPersistent* source) {
  const auto* other = dynamic_cast<const TSizeConstraints*>(source);
  if (other == nullptr) {
    Inherited::CopyFrom(source);
    return;
  }
  // The fields are written directly, so that the listener hears once, with all four limits in
  // place, and not after each one.
  minWidth_ = other->minWidth_;
  minHeight_ = other->minHeight_;
  maxWidth_ = other->maxWidth_;
  maxHeight_ = other->maxHeight_;
  if (onChange_.Assigned()) onChange_(this);
}

void TSizeConstraints::Apply(int& width, int& height) const {
  width = Clamp(width, minWidth_, maxWidth_);
  height = Clamp(height, minHeight_, maxHeight_);
}

// Scales with a 64-bit product, so the multiplication cannot overflow; the denominator must not be
// 0 and the result has to fit an int. 7 * 3 / 2 gives (21 + 1) / 2 = 11, and -7 gives -11.
int MulDiv(int value, int numerator, int denominator) {
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = std::abs(static_cast<std::int64_t>(denominator)) / 2;
  // Rounded half away from zero, whatever the signs.
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = (std::abs(product) + half) / std::abs(static_cast<std::int64_t>(denominator));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace plat
