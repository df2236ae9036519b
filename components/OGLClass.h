// The scene's property objects (vector, colour, coordinate axes, fog) and the two roots of
// the family, which share one protocol: every effective change is reported once, to the one
// listener bound to OnChange.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ClassInfo.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Export.h"
#include "platform/Types.h"

namespace ogl {

// How fog thickens with distance: linearly between two depths, or exponentially (OpenGL's
// GL_LINEAR, GL_EXP, GL_EXP2).
enum TFogMode : unsigned char { fmLinear, fmExp, fmExp2 };
// An OpenGL hint: GL_FASTEST, GL_NICEST or GL_DONT_CARE.
enum TQuality : unsigned char { quFastest, quNicest, quDontCare };

// The identifiers of the enumerations in a description, by ordinal.
// @{
inline constexpr std::string_view kFogModeIdentifiers[] = {"fmLinear", "fmExp", "fmExp2"};
inline constexpr plat::EnumType kFogModeType{"TFogMode", kFogModeIdentifiers};
inline constexpr std::string_view kQualityIdentifiers[] = {"quFastest", "quNicest", "quDontCare"};
inline constexpr plat::EnumType kQualityType{"TQuality", kQualityIdentifiers};
// @}

// The difference test of every single-precision setter: ordered, so that a NaN on either
// side counts as equal (and is never stored) and 0.0 equals -0.0.
[[nodiscard]] inline bool SinglesDiffer(float a, float b) { return a < b || a > b; }

// A value object that its owner creates, binds to its own PropertyChanged and keeps.
class OGLSCENE_API TOGLProperty : public plat::TPersistent {
  PLAT_CLASS(TOGLProperty, plat::TPersistent)

 public:
  // The one listener, told of every effective change; its owner binds it.
  // @{
  [[nodiscard]] plat::TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(plat::TNotifyEvent value) { onChange_ = value; }
  // @}
  // Tells the listener, if any, with this object as sender.
  void Changed();

 protected:
  // The setter rule: store and report only an effective change.
  void Update(float& field, float value);
  template <class T>
  // The setter rule for any other value type: store and report only a change.
  void Update(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
  }

 private:
  plat::TNotifyEvent onChange_;
};

// A non-visual scene component; it reports its own changes and those of the property
// objects it owns (through PropertyChanged) to the one listener bound to OnChange.
class OGLSCENE_API TOGLComponent : public plat::TComponent {
  PLAT_CLASS(TOGLComponent, plat::TComponent)

 public:
  // A component owned by `owner`, which frees it.
  explicit TOGLComponent(plat::TComponent* owner) : TComponent(owner) {}

  // The one listener, told of this component's changes and its property objects'.
  [[nodiscard]] plat::TNotifyEvent OnChange() const { return onChange_; }
  // A listener that is a component should also call FreeNotification on this component, so
  // that its binding is dropped when it is destroyed.
  void SetOnChange(plat::TNotifyEvent value) { onChange_ = value; }
  // Tells the listener, if any, with this component as sender; a derived component may tell
  // more.
  virtual void Changed();
  // Bound to the OnChange of each owned property object: reports it as a change of this.
  void PropertyChanged(plat::TObject* sender);

 protected:
  // Unbinds OnChange when its listener is the component being removed, so that a
  // destroyed listener is never called.
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

 private:
  plat::TNotifyEvent onChange_;
};

// Three single-precision coordinates; each setter reports an effective change once.
class OGLSCENE_API TOGLVector : public TOGLProperty {
  PLAT_CLASS(TOGLVector, TOGLProperty)

 public:
  // The coordinates, 0.0 at first.
  // @{
  [[nodiscard]] float X() const { return x_; }
  [[nodiscard]] float Y() const { return y_; }
  [[nodiscard]] float Z() const { return z_; }
  // @}
  // Set one coordinate; a NaN, or a value equal to the stored one (0.0 equals -0.0), is
  // neither stored nor reported.
  // @{
  virtual void PutX(float value);
  virtual void PutY(float value);
  virtual void PutZ(float value);
  // @}
  // Sets all three coordinates with one change report, made when any of them changed; each
  // is compared and stored as PutX, PutY and PutZ do (a NaN is never stored).
  void Set(float x, float y, float z);

  // Accepts any vector, whatever its kind.
  void CopyFrom(const plat::TPersistent* source) override;
  // Defines X, Y and Z as extra values of a description as well.
  void DefineExtraValues(plat::TFiler& filer) override;

 private:
  float x_ = 0.0F;
  float y_ = 0.0F;
  float z_ = 0.0F;
};

// Scene coordinates.
class OGLSCENE_API TOGLPosition : public TOGLVector {
  PLAT_CLASS(TOGLPosition, TOGLVector)
};

// Angles about the X, Y and Z axes, in degrees.
class OGLSCENE_API TOGLRotation : public TOGLVector {
  PLAT_CLASS(TOGLRotation, TOGLVector)
};

// A colour setting of a view (its ambient light, its fog).
class OGLSCENE_API TOGLColor : public TOGLProperty {
  PLAT_CLASS(TOGLColor, TOGLProperty)

 public:
  // The colour, laid out 0x00BBGGRR (plat::RGB makes one); black at first.
  // @{
  [[nodiscard]] plat::TColor Color() const { return color_; }
  void SetColor(plat::TColor value);
  // @}

  void CopyFrom(const plat::TPersistent* source) override;

 private:
  plat::TColor color_ = plat::clBlack;
};

// The coordinate axes that a view draws.
class OGLSCENE_API TOGLCoordinates : public TOGLProperty {
  PLAT_CLASS(TOGLCoordinates, TOGLProperty)

 public:
  // Whether the view draws the axes; off at first.
  // @{
  [[nodiscard]] bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // @}
  // The length of each half-axis, 1.0 at first; the negative halves are drawn dashed.
  // @{
  [[nodiscard]] float Length() const { return length_; }
  void SetLength(float value);
  // @}
  // The colours of the X, Y and Z axes: red, green and blue at first.
  // @{
  [[nodiscard]] plat::TColor ColorX() const { return colorX_; }
  void SetColorX(plat::TColor value);
  [[nodiscard]] plat::TColor ColorY() const { return colorY_; }
  void SetColorY(plat::TColor value);
  [[nodiscard]] plat::TColor ColorZ() const { return colorZ_; }
  void SetColorZ(plat::TColor value);
  // @}

  void CopyFrom(const plat::TPersistent* source) override;
  // Defines Length as an extra value of a description as well.
  void DefineExtraValues(plat::TFiler& filer) override;

 private:
  bool visible_ = false;
  float length_ = 1.0F;
  plat::TColor colorX_ = plat::clRed;
  plat::TColor colorY_ = plat::clGreen;
  plat::TColor colorZ_ = plat::clBlue;
};

// The fog settings of a view. Its colour object is its own and nobody listens to it: only
// SetColor reports, as a change of the fog.
class OGLSCENE_API TOGLFog : public TOGLProperty {
  PLAT_CLASS(TOGLFog, TOGLProperty)

 public:
  // Fog off, mode fmExp, density 1.0, depths 0.0 to 1.0, white, quality quDontCare.
  TOGLFog();

  // The fog settings, applied to every frame while Enabled; each setter reports an
  // effective change once. Density is for the exponential modes, StartDepth and EndDepth for
  // fmLinear, Quality is the fog hint.
  // @{
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  [[nodiscard]] TFogMode Mode() const { return mode_; }
  void SetMode(TFogMode value);
  [[nodiscard]] float Density() const { return density_; }
  void SetDensity(float value);
  [[nodiscard]] float StartDepth() const { return startDepth_; }
  void SetStartDepth(float value);
  [[nodiscard]] float EndDepth() const { return endDepth_; }
  void SetEndDepth(float value);
  // @}
  // The fog's colour, owned by the fog.
  [[nodiscard]] TOGLColor* Color() const { return color_.get(); }
  // Copies `value` into the owned colour and reports, even when nothing could be copied.
  void SetColor(const plat::TPersistent* value);
  // The fog hint (GL_FOG_HINT).
  // @{
  [[nodiscard]] TQuality Quality() const { return quality_; }
  void SetQuality(TQuality value);
  // @}

  void CopyFrom(const plat::TPersistent* source) override;
  // Defines Density, StartDepth and EndDepth as extra values of a description as well.
  void DefineExtraValues(plat::TFiler& filer) override;

 private:
  bool enabled_ = false;
  TFogMode mode_ = fmExp;
  float density_ = 1.0F;
  float startDepth_ = 0.0F;
  float endDepth_ = 1.0F;
  std::unique_ptr<TOGLColor> color_;
  TQuality quality_ = quDontCare;
};

// The colour's red, green and blue bytes as OpenGL components in [0, 1]; alpha is 1.0.
// The top byte is ignored, so a system colour is not looked up.
OGLSCENE_API void ColorToGL(const TOGLColor& color, float& red, float& green, float& blue, float& alpha);

}  // namespace ogl
