// TTimer: ticks of the message loop, every Interval milliseconds while enabled and assigned.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Types.h"

namespace plat {

class TTimer : public TComponent {
  PLAT_CLASS(TTimer, TComponent)

 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  [[nodiscard]] unsigned Interval() const { return interval_; }
  void SetInterval(unsigned value);
  [[nodiscard]] TNotifyEvent OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent value);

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
