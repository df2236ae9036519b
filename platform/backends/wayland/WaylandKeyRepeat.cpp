// Key repeat on the compositor's clock, and that clock against the loop's. Times wrap around
// after 49 days; differences are taken modulo 2^32.
#include "WaylandKeyRepeat.h"

#include <algorithm>

namespace plat::wayland {
namespace {

// `a` less `b`, for times less than 24 days apart.
std::int32_t Difference(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b); }

}  // namespace

void KeyRepeat::SetRate(std::int32_t rate, std::int32_t delay) {
  interval_ = rate > 0 ? std::max(1000 / rate, 1) : 0;
  delay_ = std::max(delay, 0);
  if (interval_ == 0) key_.reset();
}

void KeyRepeat::Pressed(std::uint32_t key, std::uint32_t time) {
  if (interval_ == 0) return;
  key_ = key;
  next_ = time + static_cast<std::uint32_t>(delay_);
}

void KeyRepeat::Released(std::uint32_t key) {
  if (key_ == key) key_.reset();
}

std::optional<std::uint32_t> KeyRepeat::TakeDue(std::uint32_t time) {
  if (!key_ || Difference(time, next_) < 0) return std::nullopt;
  next_ += static_cast<std::uint32_t>(interval_);
  return key_;
}

std::optional<std::uint32_t> KeyRepeat::NextDue() const {
  if (!key_) return std::nullopt;
  return next_;
}

void ClockMatch::Saw(std::uint32_t eventTime, std::int64_t now) {
  if (!offset_) {
    offset_ = now - eventTime;
    return;
  }
  // How long ago the event was sent, were the clocks as far apart as thought.
  const std::int32_t age = Difference(TheirsAt(now), eventTime);
  if (age < 0) *offset_ += age;
}

std::uint32_t ClockMatch::TheirsAt(std::int64_t ours) const {
  return static_cast<std::uint32_t>(ours - offset_.value_or(0));
}

std::int64_t ClockMatch::OursAt(std::uint32_t theirs, std::int64_t now) const {
  return now + Difference(theirs, TheirsAt(now));
}

}  // namespace plat::wayland
