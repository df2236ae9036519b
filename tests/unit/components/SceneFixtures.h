// Helpers for the component tests: a recorder of change reports, bit-exact field dumps of
// the scene objects, and a root component that owns one property object of each kind the
// way a view does, so that they can be written to and read from a description.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "OGLCam.h"
#include "OGLClass.h"
#include "platform/ClassInfo.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace components_test {

// Collects the sender of every report it hears.
struct ChangeRecorder {
  std::vector<plat::TObject*> senders;

  void Record(plat::TObject* sender) { senders.push_back(sender); }
  plat::TNotifyEvent Event() { return plat::TNotifyEvent::Bind<&ChangeRecorder::Record>(this); }
};

// A float as its value and its exact bits, so that comparing two dumps compares bit for bit.
inline std::string Bits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char text[48];
  std::snprintf(text, sizeof text, "%.9g[%08x]", static_cast<double>(value), bits);
  return text;
}

inline std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "$%08x", value);
  return text;
}

inline std::string Fields(const ogl::TOGLVector& v) {
  return "X=" + Bits(v.X()) + " Y=" + Bits(v.Y()) + " Z=" + Bits(v.Z());
}

inline std::string Fields(const ogl::TOGLColor& c) { return "Color=" + Hex(c.Color()); }

inline std::string Fields(const ogl::TOGLCoordinates& c) {
  return "Visible=" + std::to_string(c.Visible()) + " Length=" + Bits(c.Length()) + " ColorX=" + Hex(c.ColorX()) +
         " ColorY=" + Hex(c.ColorY()) + " ColorZ=" + Hex(c.ColorZ());
}

inline std::string Fields(const ogl::TOGLFog& f) {
  return "Enabled=" + std::to_string(f.Enabled()) + " Mode=" + std::to_string(f.Mode()) +
         " Density=" + Bits(f.Density()) + " StartDepth=" + Bits(f.StartDepth()) + " EndDepth=" + Bits(f.EndDepth()) +
         " " + Fields(*f.Color()) + " Quality=" + std::to_string(f.Quality());
}

inline std::string Fields(const ogl::TOGLCamera& c) {
  return "Position(" + Fields(*c.Position()) + ") Rotation(" + Fields(*c.Rotation()) +
         ") ViewNear=" + Bits(c.ViewNear()) + " ViewFar=" + Bits(c.ViewFar()) + " ViewAngle=" + Bits(c.ViewAngle()) +
         " Left=" + std::to_string(c.DesignLeft()) + " Top=" + std::to_string(c.DesignTop());
}

// Owns an ambient colour started at 0x333333, coordinates and a fog, as a view does, and
// hears their reports through `reports`.
class TSceneRoot : public plat::TComponent {
  PLAT_CLASS(TSceneRoot, plat::TComponent)

 public:
  explicit TSceneRoot(plat::TComponent* owner = nullptr)
      : TComponent(owner),
        ambient_(std::make_unique<ogl::TOGLColor>()),
        coordinates_(std::make_unique<ogl::TOGLCoordinates>()),
        fog_(std::make_unique<ogl::TOGLFog>()) {
    ambient_->SetColor(static_cast<plat::TColor>(0x333333));
    ambient_->SetOnChange(reports.Event());
    coordinates_->SetOnChange(reports.Event());
    fog_->SetOnChange(reports.Event());
  }

  [[nodiscard]] ogl::TOGLColor* Ambient() const { return ambient_.get(); }
  [[nodiscard]] ogl::TOGLCoordinates* Coordinates() const { return coordinates_.get(); }
  [[nodiscard]] ogl::TOGLFog* Fog() const { return fog_.get(); }

  ChangeRecorder reports;

 private:
  std::unique_ptr<ogl::TOGLColor> ambient_;
  std::unique_ptr<ogl::TOGLCoordinates> coordinates_;
  std::unique_ptr<ogl::TOGLFog> fog_;
};

inline const plat::ClassInfo& TSceneRoot::StaticClass() {
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ObjectProperty<&TSceneRoot::Ambient>("Ambient"),
      plat::ObjectProperty<&TSceneRoot::Coordinates>("Coordinates"),
      plat::ObjectProperty<&TSceneRoot::Fog>("Fog"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TSceneRoot>("TSceneRoot", kProperties);
  return info;
}

}  // namespace components_test
