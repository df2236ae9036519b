// The counters and reports of the compositor's frame synchronisation (see X11FrameSync.h),
// with libXext's SYNC calls opened when a compositor first paces a window.
#include "X11FrameSync.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <exception>

#include "SystemLibrary.h"
#include "X11ErrorTrap.h"

namespace plat::x11 {
namespace {

struct SyncEntries {
  decltype(&::XSyncQueryExtension) QueryExtension = nullptr;
  decltype(&::XSyncInitialize) Initialize = nullptr;
  decltype(&::XSyncCreateCounter) CreateCounter = nullptr;
  decltype(&::XSyncSetCounter) SetCounter = nullptr;
  decltype(&::XSyncDestroyCounter) DestroyCounter = nullptr;
};

SyncEntries sync;

// libXext, opened once; false without it, and nothing is paced.
bool OpenXext() {
  static const bool opened = [] {
    try {
      const core::SystemLibrary library({"libXext.so.6"});
      SyncEntries entries;
      library.Bind(entries.QueryExtension, "XSyncQueryExtension");
      library.Bind(entries.Initialize, "XSyncInitialize");
      library.Bind(entries.CreateCounter, "XSyncCreateCounter");
      library.Bind(entries.SetCounter, "XSyncSetCounter");
      library.Bind(entries.DestroyCounter, "XSyncDestroyCounter");
      sync = entries;
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }();
  return opened;
}

XSyncValue ToSyncValue(std::int64_t value) {
  XSyncValue v{};
  v.hi = static_cast<int>(value >> 32);
  v.lo = static_cast<unsigned>(value & 0xFFFFFFFF);
  return v;
}

// The frame value of a report: its low 32 bits first, then its high 32 bits.
std::int64_t ReportedFrame(const XClientMessageEvent& message) {
  const auto low = static_cast<std::uint32_t>(message.data.l[0]);
  const auto high = static_cast<std::uint32_t>(message.data.l[1]);
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

}  // namespace

bool FrameSync::Load() {
  if (loaded_) return usable_;
  loaded_ = true;
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  usable_ = OpenXext() && sync.QueryExtension(display_, &event, &error) != 0 &&
            sync.Initialize(display_, &major, &minor) != 0;
  frameDrawn_ = XInternAtom(display_, "_NET_WM_FRAME_DRAWN", False);
  frameTimings_ = XInternAtom(display_, "_NET_WM_FRAME_TIMINGS", False);
  return usable_;
}

bool FrameSync::AddView(core::WindowRecord& view, Window topLevel) {
  if (!Load()) return false;
  auto found = topLevels_.find(topLevel);
  if (found == topLevels_.end()) {
    std::optional<TopLevel> made = MakeCounters(topLevel);
    if (!made) return false;
    found = topLevels_.emplace(topLevel, std::move(*made)).first;
  }
  found->second.views.push_back(View{&view, 0, std::nullopt});
  return true;
}

// Both counters start at 0, an even value: no frame is being drawn. The window manager reads
// the property when it manages the window, and again when it changes.
std::optional<FrameSync::TopLevel> FrameSync::MakeCounters(Window topLevel) {
  ErrorTrap trap(display_);
  TopLevel made;
  made.basic = sync.CreateCounter(display_, ToSyncValue(0));
  made.extended = sync.CreateCounter(display_, ToSyncValue(0));
  const long counters[] = {static_cast<long>(made.basic), static_cast<long>(made.extended)};
  XChangeProperty(display_, topLevel, XInternAtom(display_, "_NET_WM_SYNC_REQUEST_COUNTER", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(counters), 2);
  if (!trap.Failed()) return made;
  if (made.basic != None) sync.DestroyCounter(display_, made.basic);
  if (made.extended != None) sync.DestroyCounter(display_, made.extended);
  return std::nullopt;
}

void FrameSync::Forget(const core::WindowRecord& window) {
  if (const auto top = topLevels_.find(window.handle); top != topLevels_.end()) {
    sync.DestroyCounter(display_, top->second.basic);
    sync.DestroyCounter(display_, top->second.extended);
    topLevels_.erase(top);
    return;
  }
  for (auto& [handle, top] : topLevels_) {
    std::erase_if(top.views, [&](const View& v) { return v.record == &window; });
  }
}

std::pair<FrameSync::TopLevel*, FrameSync::View*> FrameSync::Find(HWND view) {
  for (auto& [handle, top] : topLevels_) {
    const auto found =
        std::find_if(top.views.begin(), top.views.end(), [&](const View& v) { return v.record->handle == view; });
    if (found != top.views.end()) return {&top, &*found};
  }
  return {nullptr, nullptr};
}

void FrameSync::SetCounter(XSyncCounter counter, std::int64_t value) {
  sync.SetCounter(display_, counter, ToSyncValue(value));
}

void FrameSync::PaintBegins(const core::WindowRecord& view) {
  auto [top, entry] = Find(view.handle);
  if (top == nullptr || top->value % 2 != 0) return;
  SetCounter(top->extended, ++top->value);
}

void FrameSync::PaintEnded(const core::WindowRecord& view) {
  auto [top, entry] = Find(view.handle);
  if (top == nullptr || top->value % 2 == 0) return;
  SetCounter(top->extended, ++top->value);
  XFlush(display_);
}

void FrameSync::Swapped(core::WindowRecord& view, Time now) {
  auto [top, entry] = Find(view.handle);
  if (top == nullptr) return;
  // A swap outside a paint (a capture) is a frame of its own.
  if (top->value % 2 == 0) SetCounter(top->extended, ++top->value);
  SetCounter(top->extended, ++top->value);
  // Sent now: the compositor starts on the frame as soon as it knows that it is done.
  XFlush(display_);
  entry->frame = top->value;
  if (top->iconic) return;
  entry->waitEnds = now + kFrameWaitLimit;
  view.awaitingFrame = true;
}

bool FrameSync::TakeMessage(const XClientMessageEvent& message) {
  if (topLevels_.empty() || (message.message_type != frameDrawn_ && message.message_type != frameTimings_)) {
    return false;
  }
  const auto top = topLevels_.find(message.window);
  if (top == topLevels_.end()) return true;
  const std::int64_t drawn = ReportedFrame(message);
  for (View& view : top->second.views) {
    if (view.waitEnds && view.frame <= drawn && !top->second.iconic) Release(view);
  }
  return true;
}

void FrameSync::Release(View& view) {
  view.waitEnds.reset();
  view.record->awaitingFrame = false;
}

void FrameSync::Unmapped(Window window) {
  if (const auto top = topLevels_.find(window); top != topLevels_.end()) {
    if (!top->second.iconic)
      std::for_each(top->second.views.begin(), top->second.views.end(), [this](View& v) { Release(v); });
    return;
  }
  if (auto [top, entry] = Find(window); entry != nullptr && !top->iconic) Release(*entry);
}

void FrameSync::IconicChanged(Window topLevel, bool iconic) {
  const auto top = topLevels_.find(topLevel);
  if (top == topLevels_.end() || top->second.iconic == iconic) return;
  top->second.iconic = iconic;
  for (View& view : top->second.views) {
    // Held without a bound while iconic; back again, each paints at once.
    view.waitEnds.reset();
    view.record->awaitingFrame = iconic;
  }
}

void FrameSync::ExpireWaits(Time now) {
  for (auto& [handle, top] : topLevels_) {
    for (View& view : top.views) {
      if (view.waitEnds && *view.waitEnds <= now) Release(view);
    }
  }
}

std::optional<FrameSync::Time> FrameSync::WakeBy(std::optional<Time> until) const {
  for (const auto& [handle, top] : topLevels_) {
    for (const View& view : top.views) {
      if (view.waitEnds && (!until || *view.waitEnds < *until)) until = view.waitEnds;
    }
  }
  return until;
}

}  // namespace plat::x11
