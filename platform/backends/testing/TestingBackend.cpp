// The in-memory window system of the unit tests: the seam made of the core's books, the
// simulated system and one object per window, and what a test reads of them.
#include "platform/testing/TestingBackend.h"

namespace plat::testing {

TestingBackend::TestingBackend(Display display) : GLForwardingBackend(4001, kDefaultPalette), TestingSystem(display) {}

TestingBackend::~TestingBackend() = default;

const NativeWindow* TestingBackend::Window(HWND window) const { return Find(window); }

std::vector<HWND> TestingBackend::LiveWindows() const {
  std::vector<HWND> out;
  for (const core::WindowRecord* w : Windows().InCreationOrder()) out.push_back(w->handle);
  return out;
}

std::optional<LogPalette> TestingBackend::PaletteContents(HPALETTE palette) const {
  const LogPalette* contents = Palettes().Contents(palette);
  if (contents == nullptr) return std::nullopt;
  return *contents;
}

int TestingBackend::TakenDCs() const {
  int taken = dcsOfDestroyedWindows_;
  for (const core::WindowRecord* w : Windows().InCreationOrder()) taken += static_cast<const NativeWindow*>(w)->dcTaken;
  return taken;
}

int TestingBackend::SwapInterval(HWND window) const {
  const NativeWindow* w = Find(window);
  return w == nullptr ? 0 : TestingSystem::GL().SwapIntervalOf(w->dc);
}

NativeWindow* TestingBackend::Find(HWND window) const { return static_cast<NativeWindow*>(Windows().Find(window)); }

}  // namespace plat::testing

namespace plat {

// Test programs link this backend as their window system.
std::unique_ptr<Backend> CreateSystemBackend() { return std::make_unique<testing::TestingBackend>(); }

}  // namespace plat
