// TTimer: ticks of the message loop, every Interval milliseconds while enabled and assigned.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Export.h"
#include "platform/Types.h"

namespace plat {

// Calls OnTimer every Interval milliseconds from the message loop, while enabled.
class OGLSCENE_API TTimer : public TComponent {
  PLAT_CLASS(TTimer, TComponent)

 public:
  // An enabled timer of 1000 ms with no handler, owned by `owner`.
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  // Whether the timer runs; true at first.
  // @{
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // @}
  // The interval in milliseconds; 0 stops the timer. A change starts a full new interval.
  // @{
  [[nodiscard]] unsigned Interval() const { return interval_; }
  void SetInterval(unsigned value);
  // @}
  // The handler of each tick; the timer runs only while one is bound.
  // @{
  [[nodiscard]] TNotifyEvent OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent value);
  // @}

 private:
  class Sink;
  // Stops the system timer and starts a new one for a full interval when all three allow it.
  void UpdateTimer();

  bool enabled_ = true;
  unsigned interval_ = 1000;
  TNotifyEvent onTimer_;
  TimerId timer_ = 0;
  std::unique_ptr<Sink> sink_;
};

}  // namespace plat
