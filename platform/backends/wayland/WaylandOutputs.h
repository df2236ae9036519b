// The compositor's outputs as the Wayland backend sees them: each wl_output's whole scale and
// current mode, the scale of the screen a new window comes on, and the work area.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "ClientLibrary.h"
#include "platform/Types.h"

namespace plat::wayland {

// What the outputs tell the rest of the backend.
class OutputEvents {
 public:
  // An output's scale or mode may have changed (its done event).
  virtual void OutputScaleChanged() = 0;

 protected:
  ~OutputEvents() = default;
};

class Outputs {
 public:
  explicit Outputs(OutputEvents& events) : events_(events) {}
  ~Outputs();
  Outputs(const Outputs&) = delete;
  Outputs& operator=(const Outputs&) = delete;

  // Binds the output global `name` of `version`; one older than version 2 is left out.
  void BindOutput(wl_registry* registry, std::uint32_t name, std::uint32_t version);
  // The output of the global `name`, which goes from the books; nullptr for none of ours.
  // The caller destroys it once the windows have forgotten it.
  [[nodiscard]] wl_output* Remove(std::uint32_t name);
  // Whether the output is one of the backend's own bindings (libdecor has its own).
  [[nodiscard]] bool Knows(wl_output* output) const { return outputs_.contains(output); }

  // The largest scale of `on` among the outputs known; at least 1.
  [[nodiscard]] int LargestScale(const std::set<wl_output*>& on) const;
  // The scale of the screen that a new window comes on: the largest of the outputs'.
  [[nodiscard]] int ScreenScale() const;
  // The largest output's current mode; a nominal 1920 by 1080 before one is told.
  [[nodiscard]] TRect WorkArea() const;

  // What an output's listener reports.
  void SetOutputMode(wl_output* output, std::uint32_t flags, int width, int height);
  void SetOutputScale(wl_output* output, int factor);
  void Done() { events_.OutputScaleChanged(); }

 private:
  struct Output {
    int scale = 1;
    TSize mode{};  // the current mode, in the output's pixels; 0 by 0 until told
  };

  OutputEvents& events_;
  std::map<std::uint32_t, wl_output*> outputNames_;
  std::map<wl_output*, Output> outputs_;
};

}  // namespace plat::wayland
