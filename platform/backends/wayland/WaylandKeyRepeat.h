// Key repeat, which Wayland leaves to its clients: a held key repeats after the compositor's
// delay at its rate until it is released, another key is pressed or the window loses the
// keyboard. Repeats are timed on the compositor's clock, from the times of its key events, so
// that a key held while the program was busy repeats as often as it was held; ClockMatch
// relates that clock to the loop's for the waits.
#pragma once

#include <cstdint>
#include <optional>

namespace plat::wayland {

class KeyRepeat {
 public:
  // Repeats a second and the delay before the first, in milliseconds; a rate of 0 repeats
  // nothing.
  void SetRate(std::int32_t rate, std::int32_t delay);
  // A key that repeats went down at `time`.
  void Pressed(std::uint32_t key, std::uint32_t time);
  void Released(std::uint32_t key);
  void Stop() { key_.reset(); }
  // The key of the next repeat due at `time` or before, taken; none when nothing is due.
  [[nodiscard]] std::optional<std::uint32_t> TakeDue(std::uint32_t time);
  // When the next repeat is due.
  [[nodiscard]] std::optional<std::uint32_t> NextDue() const;

 private:
  std::int32_t interval_ = 0;  // 0: no repeats
  std::int32_t delay_ = 0;
  std::optional<std::uint32_t> key_;
  std::uint32_t next_ = 0;
};

// The compositor's clock against the loop's, both in milliseconds: its events' times have no
// set origin, so the least difference seen, of an event read as soon as it was sent, stands
// for the difference of the clocks.
class ClockMatch {
 public:
  void Saw(std::uint32_t eventTime, std::int64_t now);
  [[nodiscard]] bool Known() const { return offset_.has_value(); }
  [[nodiscard]] std::uint32_t TheirsAt(std::int64_t ours) const;
  [[nodiscard]] std::int64_t OursAt(std::uint32_t theirs, std::int64_t now) const;

 private:
  std::optional<std::int64_t> offset_;  // ours less theirs
};

}  // namespace plat::wayland
