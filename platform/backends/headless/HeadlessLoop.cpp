// The headless backend's share of the message loop: events injected from any thread into
// the core's books, the limits that end a run (a frame count also when nothing could change
// the scene again), the captures when it ends, and a wait on the real clock (or, untimed, a
// clock that jumps to the next tick) that wakes up when an event is injected.
#include <algorithm>
#include <utility>

#include "HeadlessCapture.h"
#include "HeadlessEvents.h"
#include "HeadlessGL.h"
#include "HeadlessWindow.h"
#include "platform/headless/HeadlessBackend.h"

namespace plat::headless {

bool HeadlessBackend::ProcessNextMessage() {
  if (BookkeepingBackend::ProcessNextMessage()) return true;
  // The windows still hold their last frames; a capture that fails is the run's error.
  loopEnded_ = true;
  capture_->SaveLastFrames(*gl_, Windows());
  return false;
}

void HeadlessBackend::RequestClose(HWND window) { events_->Push({Injected::Kind::Close, window, {}}); }

void HeadlessBackend::Expose(HWND window, const TRect& area) { events_->Push({Injected::Kind::Expose, window, area}); }

void HeadlessBackend::MoveBySystem(HWND window, int x, int y, int width, int height) {
  events_->Push({Injected::Kind::Move, window, TRect{x, y, width, height}});
}

void HeadlessBackend::DestroyBySystem(HWND window) { events_->Push({Injected::Kind::Destroy, window, {}}); }

void HeadlessBackend::ReadEvents() {
  for (const Injected& event : events_->Take()) Apply(event);
  if (closeAt_ && TimeNow() >= *closeAt_) {
    closeAt_.reset();
    CloseTopLevels();
  }
}

void HeadlessBackend::Apply(const Injected& event) {
  // The window may have gone since the event was queued, even through an earlier event of the same
  // batch.
  HeadlessWindow* window = FindWindow(event.window);
  if (window == nullptr) return;
  switch (event.kind) {
    case Injected::Kind::Close:
      QueueClose(window->handle);
      break;
    case Injected::Kind::Expose:
      InvalidateRect(window->handle, &event.area, true);
      break;
    case Injected::Kind::Move:
      // For a move, Right and Bottom carry width and height: 300 by 200 at (10, 20) arrives as
      // {10, 20, 300, 200}.
      MovedBySystem(*window, event.area.Left, event.area.Top, event.area.Right, event.area.Bottom);
      MoveWindow(*window);
      break;
    case Injected::Kind::Destroy:
      DestroyedBySystem(window->handle);
      break;
  }
}

void HeadlessBackend::CloseTopLevels() {
  for (const core::WindowRecord* window : Windows().InCreationOrder()) {
    if (window->parent == 0) QueueClose(window->handle);
  }
}

void HeadlessBackend::EndFrameCount() {
  if (!std::exchange(frameCountEnded_, true)) CloseTopLevels();
}

void HeadlessBackend::CountFrame(HeadlessWindow& window) {
  capture_->Presented(window);
  if (++framesPresented_ == options_.frames.value_or(0)) EndFrameCount();
}

void HeadlessBackend::Wait(std::optional<Time> until) {
  if (events_->Pending()) return;
  if (closeAt_) until = std::min(until.value_or(*closeAt_), *closeAt_);
  // Nothing is pending and no timer runs: with no one outside to inject anything, no frame
  // will come again, so a frame count ends the run here.
  if (!until && options_.frames && !frameCountEnded_) {
    EndFrameCount();
    return;
  }
  if (!until) {
    events_->WaitFor(std::nullopt);
    return;
  }
  if (options_.untimed) {
    skipped_ += std::max(*until - TimeNow(), Time::zero());
    return;
  }
  const std::chrono::steady_clock::time_point wake{
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(*until - skipped_)};
  events_->WaitFor(wake);
}

HeadlessBackend::Time HeadlessBackend::TimeNow() {
  return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch()) + skipped_;
}

}  // namespace plat::headless
