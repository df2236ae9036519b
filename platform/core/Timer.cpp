// TTimer: starts a system timer while Interval, Enabled and OnTimer all allow it.
#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Exceptions.h"

namespace plat {

// Calls OnTimer at a regular interval by way of a backend timer. Every setter ends in UpdateTimer,
// which stops the running timer and starts another only if the interval is not 0, the timer is
// enabled and a handler is assigned. The backend reports to the sink, which runs the handler
// through CallHandler. The TTimer owns the sink, and the sink refers back to it, so neither is
// used without the other.
class TTimer::Sink : public TimerSink {
 public:
  explicit Sink(TTimer& timer) : timer_(timer) {}
  void Tick() override {
    CallHandler([this] {
      if (timer_.onTimer_.Assigned()) timer_.onTimer_(&timer_);
    });
  }

 private:
  TTimer& timer_;
};

const ClassInfo& TTimer::StaticClass() {
  static constexpr PropertyInfo kProperties[] = {
      BooleanProperty<&TTimer::Enabled, &TTimer::SetEnabled>("Enabled", true),
      IntegerProperty<&TTimer::Interval, &TTimer::SetInterval>("Interval", 1000),
      EventProperty<&TTimer::OnTimer, &TTimer::SetOnTimer>("OnTimer"),
  };
  static const ClassInfo info = DescribeClass<TTimer>("TTimer", kProperties);
  return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner), sink_(std::make_unique<Sink>(*this)) {}

TTimer::~TTimer() {
  // Stopped here in the destructor body, while sink_, which the backend was given by reference,
  // still exists.
  if (timer_ != 0) CurrentBackend().KillTimer(timer_);
}

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned value) {
  if (value == interval_) return;
  interval_ = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
  // There is no test for an equal value, so assigning even the same handler restarts the interval.
  onTimer_ = value;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (timer_ != 0) {
    CurrentBackend().KillTimer(timer_);
    // Cleared before a new start is tried, so that after a failure the destructor does not kill
    // the old timer again.
    timer_ = 0;
  }
  if (interval_ == 0 || !enabled_ || !onTimer_.Assigned()) return;
  timer_ = CurrentBackend().SetTimer(*sink_, interval_);
  if (timer_ == 0) throw EOutOfResources("Not enough timers available");
}

}  // namespace plat
