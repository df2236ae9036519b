// Frames paced by a compositing manager that tells when it has shown one: the extended frame
// synchronisation of the window-manager hints. Where a compositor owns _NET_WM_CM_Sn and lists
// _NET_WM_FRAME_DRAWN, a top-level window with OpenGL views gets two XSync counters
// (_NET_WM_SYNC_REQUEST_COUNTER); the second is odd while a view of it draws and even once
// the swap is done. After a swap the view's paints wait (the record's awaitingFrame) until
// the compositor reports that frame drawn (_NET_WM_FRAME_DRAWN or _NET_WM_FRAME_TIMINGS), or
// until kFrameWaitLimit has passed, so that a compositor that forgets a frame slows the view
// and never stops it. A top-level window that the window manager keeps mapped while it is
// iconic draws nothing until it comes back; an unmapped one draws nothing anyway, and paints
// at once when mapped again. Where no such compositor runs, or libXext or the server's SYNC
// extension is missing, nothing is paced and nothing is asked of the server.
//
// The Present extension's CompleteNotify would tell the same where Mesa presents through
// Present; Mesa's software rasteriser on Xvfb does not, so the window manager's word is used.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "XlibCalls.h"
#include "bookkeeping/WindowBook.h"

namespace plat::x11 {

class FrameSync {
 public:
  using Time = std::chrono::nanoseconds;
  // A few frame periods at 60 Hz: a frame that the compositor never reports costs this much.
  static constexpr Time kFrameWaitLimit = std::chrono::milliseconds(100);

  explicit FrameSync(Display* display) : display_(display) {}

  // Paces `view` with the counters of `topLevel` (the view itself or its top-level window),
  // which gets them with its first view; false where the counters cannot be had.
  bool AddView(core::WindowRecord& view, Window topLevel);
  // A window that goes: a view stops being paced, a top-level window's counters go.
  void Forget(const core::WindowRecord& window);

  // A paint of `view` begins: its top-level window draws.
  void PaintBegins(const core::WindowRecord& view);
  // A paint of `view` ended; a frame that it began and did not swap is over all the same.
  void PaintEnded(const core::WindowRecord& view);
  // `view` swapped at `now`: its frame is done, and its paints wait for the compositor.
  void Swapped(core::WindowRecord& view, Time now);

  // Takes the compositor's report of a drawn frame; false for any other message.
  bool TakeMessage(const XClientMessageEvent& message);
  // `window` (a top-level window or a view) was unmapped: its views wait for nothing.
  void Unmapped(Window window);
  // The window manager made `topLevel` iconic, or normal again.
  void IconicChanged(Window topLevel, bool iconic);

  // Whether any window is paced: without a compositor that reports frames, none ever is.
  [[nodiscard]] bool Paces() const { return !topLevels_.empty(); }
  // Views whose frame went unreported past the limit paint again.
  void ExpireWaits(Time now);
  // `until`, or sooner when a view's wait ends before it.
  [[nodiscard]] std::optional<Time> WakeBy(std::optional<Time> until) const;

 private:
  struct View {
    core::WindowRecord* record = nullptr;
    std::int64_t frame = 0;  // the counter's value at its last swap
    std::optional<Time> waitEnds;
  };
  struct TopLevel {
    XSyncCounter basic = None;
    XSyncCounter extended = None;
    std::int64_t value = 0;
    bool iconic = false;
    std::vector<View> views;
  };

  bool Load();
  [[nodiscard]] std::optional<TopLevel> MakeCounters(Window topLevel);
  void SetCounter(XSyncCounter counter, std::int64_t value);
  // The top-level window whose counters pace `view`, and the view's own entry.
  std::pair<TopLevel*, View*> Find(HWND view);
  void Release(View& view);

  Display* display_;
  bool loaded_ = false;
  bool usable_ = false;  // libXext opened and the server has SYNC
  Atom frameDrawn_ = None;
  Atom frameTimings_ = None;
  std::map<Window, TopLevel> topLevels_;
};

}  // namespace plat::x11
