// The property objects: their tables of persisted properties, setters, copies, extra
// single-precision values, and the conversion of a colour into OpenGL components.
#include "OGLClass.h"

#include <cstdint>

#include "platform/Filer.h"

namespace ogl {

// --- TOGLProperty -------------------------------------------------------------------------

const plat::ClassInfo& TOGLProperty::StaticClass() {
  // Built on the first call and kept for the life of the program, so every caller gets a reference
  // to the same description.
  static const plat::ClassInfo info = plat::DescribeClass<TOGLProperty>("TOGLProperty", {});
  return info;
}

void TOGLProperty::Changed() {
  // A property object has no listener until its owner binds one, so changes made before that pass
  // silently.
  if (onChange_.Assigned()) onChange_(this);
}

void TOGLProperty::Update(float& field, float value) {
  if (!SinglesDiffer(value, field)) return;
  // Stored before the report, so a listener that reads the property back already sees the new
  // value.
  field = value;
  Changed();
}

// --- TOGLComponent ------------------------------------------------------------------------

const plat::ClassInfo& TOGLComponent::StaticClass() {
  static const plat::ClassInfo info = plat::DescribeClass<TOGLComponent>("TOGLComponent", {});
  return info;
}

void TOGLComponent::Changed() {
  if (onChange_.Assigned()) onChange_(this);
}

// The sender is dropped: Changed passes this component on instead, so the outer listener learns
// that something in the component changed, but not which property object.
void TOGLComponent::PropertyChanged(plat::TObject* /*sender*/) { Changed(); }

void TOGLComponent::Notification(plat::TComponent* component, plat::TOperation operation) {
  Inherited::Notification(component, operation);
  // Other components are removed while this one lives on, so the binding is dropped only when its
  // target is the very component going away; any other removal leaves the listener in place.
  if (operation == plat::TOperation::opRemove && onChange_.Target() == static_cast<void*>(component)) {
    onChange_ = {};
  }
}

// --- TOGLVector ---------------------------------------------------------------------------

const plat::ClassInfo& TOGLVector::StaticClass() {
  // Each entry ties a name to a getter and a setter. PutX, PutY and PutZ are virtual, so a call
  // through these member pointers reaches an override in a derived class.
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::SingleProperty<&TOGLVector::X, &TOGLVector::PutX>("X"),
      plat::SingleProperty<&TOGLVector::Y, &TOGLVector::PutY>("Y"),
      plat::SingleProperty<&TOGLVector::Z, &TOGLVector::PutZ>("Z"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TOGLVector>("TOGLVector", kProperties);
  return info;
}

void TOGLVector::PutX(float value) { Update(x_, value); }
void TOGLVector::PutY(float value) { Update(y_, value); }
void TOGLVector::PutZ(float value) { Update(z_, value); }

namespace {

// The setter rule without the report: stores `value` when it differs; true when it did.
bool Store(float& field, float value) {
  // Same ordered test as Update: a NaN makes both comparisons false, so the old coordinate stays
  // and the result is false.
  if (!SinglesDiffer(value, field)) return false;
  field = value;
  return true;
}

}  // namespace

void TOGLVector::Set(float x, float y, float z) {
  // The three results are taken before they are combined. Calling Store inside the || below would
  // stop at the first change and leave the later coordinates unstored. From (0, 0, 0), Set(1, 0,
  // 2) stores X and Z and reports once, where PutX and PutZ would report twice. Overrides of the
  // Put methods are not called here.
  const bool changedX = Store(x_, x);
  const bool changedY = Store(y_, y);
  const bool changedZ = Store(z_, z);
  if (changedX || changedY || changedZ) Changed();
}

void TOGLVector::CopyFrom(const plat::TPersistent* source) {
  // The cast gives null for a null source as well as for an object of another kind; either way
  // nothing is stored or reported.
  const auto* vector = dynamic_cast<const TOGLVector*>(source);
  if (vector == nullptr) return;
  x_ = vector->x_;
  y_ = vector->y_;
  z_ = vector->z_;
  // The fields are assigned without a comparison, so a copy of equal coordinates is reported too,
  // once for all three.
  Changed();
}

void TOGLVector::DefineExtraValues(plat::TFiler& filer) {
  Inherited::DefineExtraValues(filer);
  // The fields are handed over directly rather than through PutX, PutY and PutZ, so nothing in
  // this method calls Changed.
  plat::DefineSingle(filer, "X", x_);
  plat::DefineSingle(filer, "Y", y_);
  plat::DefineSingle(filer, "Z", z_);
}

const plat::ClassInfo& TOGLPosition::StaticClass() {
  // The list is empty because a position adds no properties of its own; the coordinates are
  // described by TOGLVector.
  static const plat::ClassInfo info = plat::DescribeClass<TOGLPosition>("TOGLPosition", {});
  return info;
}

const plat::ClassInfo& TOGLRotation::StaticClass() {
  static const plat::ClassInfo info = plat::DescribeClass<TOGLRotation>("TOGLRotation", {});
  return info;
}

// --- TOGLColor ----------------------------------------------------------------------------

const plat::ClassInfo& TOGLColor::StaticClass() {
  // The default given here has to match the initial value of color_. If the two differed, a colour
  // equal to the declared default could be left out of a description and come back as the other
  // one.
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ColorProperty<&TOGLColor::Color, &TOGLColor::SetColor>("Color", plat::clBlack),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TOGLColor>("TOGLColor", kProperties);
  return info;
}

void TOGLColor::SetColor(plat::TColor value) { Update(color_, value); }

void TOGLColor::CopyFrom(const plat::TPersistent* source) {
  const auto* color = dynamic_cast<const TOGLColor*>(source);
  if (color == nullptr) return;
  color_ = color->color_;
  Changed();
}

// --- TOGLCoordinates ----------------------------------------------------------------------

const plat::ClassInfo& TOGLCoordinates::StaticClass() {
  // Visible and the axis colours declare no default, so they are always written.
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::BooleanProperty<&TOGLCoordinates::Visible, &TOGLCoordinates::SetVisible>("Visible"),
      plat::SingleProperty<&TOGLCoordinates::Length, &TOGLCoordinates::SetLength>("Length"),
      plat::ColorProperty<&TOGLCoordinates::ColorX, &TOGLCoordinates::SetColorX>("ColorX"),
      plat::ColorProperty<&TOGLCoordinates::ColorY, &TOGLCoordinates::SetColorY>("ColorY"),
      plat::ColorProperty<&TOGLCoordinates::ColorZ, &TOGLCoordinates::SetColorZ>("ColorZ"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TOGLCoordinates>("TOGLCoordinates", kProperties);
  return info;
}

// Booleans and colours take the template Update, which compares with ==. SetLength's float matches
// the non-template overload, which wins on an equal match and brings the ordered test that rejects
// a NaN.
void TOGLCoordinates::SetVisible(bool value) { Update(visible_, value); }
void TOGLCoordinates::SetLength(float value) { Update(length_, value); }
void TOGLCoordinates::SetColorX(plat::TColor value) { Update(colorX_, value); }
void TOGLCoordinates::SetColorY(plat::TColor value) { Update(colorY_, value); }
void TOGLCoordinates::SetColorZ(plat::TColor value) { Update(colorZ_, value); }

void TOGLCoordinates::CopyFrom(const plat::TPersistent* source) {
  const auto* coordinates = dynamic_cast<const TOGLCoordinates*>(source);
  if (coordinates == nullptr) return;
  visible_ = coordinates->visible_;
  length_ = coordinates->length_;
  colorX_ = coordinates->colorX_;
  colorY_ = coordinates->colorY_;
  colorZ_ = coordinates->colorZ_;
  Changed();
}

void TOGLCoordinates::DefineExtraValues(plat::TFiler& filer) {
  Inherited::DefineExtraValues(filer);
  plat::DefineSingle(filer, "Length", length_);
}

// --- TOGLFog ------------------------------------------------------------------------------

const plat::ClassInfo& TOGLFog::StaticClass() {
  // Enabled, Mode and Quality declare the same defaults as their fields' initial values, and these
  // must be changed together. The identifiers in the enumeration types go by ordinal, so
  // reordering an enumeration means reordering its names.
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::BooleanProperty<&TOGLFog::Enabled, &TOGLFog::SetEnabled>("Enabled", false),
      plat::EnumProperty<&TOGLFog::Mode, &TOGLFog::SetMode>("Mode", kFogModeType, fmExp),
      plat::SingleProperty<&TOGLFog::Density, &TOGLFog::SetDensity>("Density"),
      plat::SingleProperty<&TOGLFog::StartDepth, &TOGLFog::SetStartDepth>("StartDepth"),
      plat::SingleProperty<&TOGLFog::EndDepth, &TOGLFog::SetEndDepth>("EndDepth"),
      plat::ObjectProperty<&TOGLFog::Color>("Color"),
      plat::EnumProperty<&TOGLFog::Quality, &TOGLFog::SetQuality>("Quality", kQualityType, quDontCare),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TOGLFog>("TOGLFog", kProperties);
  return info;
}

// A new TOGLColor is black, so white has to be set here. The fog cannot have a listener yet, and
// none is bound to the colour, so construction reports nothing.
TOGLFog::TOGLFog() : color_(std::make_unique<TOGLColor>()) { color_->SetColor(plat::clWhite); }

void TOGLFog::SetEnabled(bool value) { Update(enabled_, value); }
void TOGLFog::SetMode(TFogMode value) { Update(mode_, value); }
void TOGLFog::SetDensity(float value) { Update(density_, value); }
void TOGLFog::SetStartDepth(float value) { Update(startDepth_, value); }
void TOGLFog::SetEndDepth(float value) { Update(endDepth_, value); }
void TOGLFog::SetQuality(TQuality value) { Update(quality_, value); }

void TOGLFog::SetColor(const plat::TPersistent* value) {
  // The owned colour reports to nobody; the fog's own report stands for it.
  color_->CopyFrom(value);
  Changed();
}

void TOGLFog::CopyFrom(const plat::TPersistent* source) {
  const auto* fog = dynamic_cast<const TOGLFog*>(source);
  if (fog == nullptr) return;
  enabled_ = fog->enabled_;
  mode_ = fog->mode_;
  density_ = fog->density_;
  startDepth_ = fog->startDepth_;
  endDepth_ = fog->endDepth_;
  // The colour's value is copied into the fog's own object instead of replacing the object, so a
  // pointer obtained from Color() stays valid and the two fogs never share a colour.
  color_->CopyFrom(fog->color_.get());
  quality_ = fog->quality_;
  // One report, made after the last field is in place, so the listener never sees a half-copied
  // fog.
  Changed();
}

void TOGLFog::DefineExtraValues(plat::TFiler& filer) {
  Inherited::DefineExtraValues(filer);
  plat::DefineSingle(filer, "Density", density_);
  plat::DefineSingle(filer, "StartDepth", startDepth_);
  plat::DefineSingle(filer, "EndDepth", endDepth_);
}

// --- ColorToGL ----------------------------------------------------------------------------

namespace {

// Held and multiplied in extended precision: the product then rounds once more, to the
// nearest single, and lands on the correctly rounded byte / 255 for every byte.
constexpr long double kByteScale = 1.0L / 255.0L;

// Moves the wanted byte to the bottom and masks off the ones above it. With 0x00336699 and a shift
// of 8, 0x3366 is left, the mask keeps 0x66 = 102, and 102 / 255 gives 0.4.
float ByteToGL(std::uint32_t color, int shift) {
  return static_cast<float>(static_cast<long double>((color >> shift) & 0xFFU) * kByteScale);
}

}  // namespace

void ColorToGL(const TOGLColor& color, float& red, float& green, float& blue, float& alpha) {
  const auto value = static_cast<std::uint32_t>(color.Color());
  // Red sits in the lowest byte, so the shifts rise from red to blue: 0x00336699 gives red 153 /
  // 255 = 0.6, green 0.4 and blue 51 / 255 = 0.2.
  red = ByteToGL(value, 0);
  green = ByteToGL(value, 8);
  blue = ByteToGL(value, 16);
  alpha = 1.0F;
}

}  // namespace ogl
