// The outputs: binding each wl_output, its scale and current mode as it reports them, and
// what they give the screen.
#include "WaylandOutputs.h"

#include <algorithm>

namespace plat::wayland {
namespace {

Outputs& Of(void* data) { return *static_cast<Outputs*>(data); }

const wl_output_listener kOutputListener = {
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
                   const char*, std::int32_t) {},
    .mode = [](void* data, wl_output* output, std::uint32_t flags, std::int32_t width, std::int32_t height,
               std::int32_t /*refresh*/) { Of(data).SetOutputMode(output, flags, width, height); },
    .done = [](void* data, wl_output* /*output*/) { Of(data).Done(); },
    .scale = [](void* data, wl_output* output, std::int32_t factor) { Of(data).SetOutputScale(output, factor); },
    .name = [](void*, wl_output*, const char*) {},
    .description = [](void*, wl_output*, const char*) {},
};

}  // namespace

Outputs::~Outputs() {
  for (const auto& [output, state] : outputs_) wl_output_destroy(output);
}

void Outputs::BindOutput(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  // Version 2 has the scale and the done event; later ones add nothing the backend uses.
  if (version < 2) return;
  auto* output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
  outputNames_[name] = output;
  outputs_[output] = Output{};
  wl_output_add_listener(output, &kOutputListener, this);
}

wl_output* Outputs::Remove(std::uint32_t name) {
  const auto it = outputNames_.find(name);
  if (it == outputNames_.end()) return nullptr;
  wl_output* output = it->second;
  outputNames_.erase(it);
  outputs_.erase(output);
  return output;
}

void Outputs::SetOutputMode(wl_output* output, std::uint32_t flags, int width, int height) {
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  if (const auto it = outputs_.find(output); it != outputs_.end()) it->second.mode = TSize{width, height};
}

void Outputs::SetOutputScale(wl_output* output, int factor) {
  if (const auto it = outputs_.find(output); it != outputs_.end()) it->second.scale = std::max(factor, 1);
}

int Outputs::LargestScale(const std::set<wl_output*>& on) const {
  int largest = 1;
  for (wl_output* output : on) {
    if (const auto it = outputs_.find(output); it != outputs_.end()) largest = std::max(largest, it->second.scale);
  }
  return largest;
}

int Outputs::ScreenScale() const {
  int largest = 1;
  for (const auto& [output, state] : outputs_) largest = std::max(largest, state.scale);
  return largest;
}

TRect Outputs::WorkArea() const {
  TSize largest{};
  for (const auto& [output, state] : outputs_) {
    if (state.mode.cx * state.mode.cy > largest.cx * largest.cy) largest = state.mode;
  }
  if (largest.cx <= 0 || largest.cy <= 0) return TRect{0, 0, 1920, 1080};
  return TRect{0, 0, largest.cx, largest.cy};
}

}  // namespace plat::wayland
