// The speed scale. The delay is deliberately held in single precision: the
// pause is the exact float delay x 1000 rounded up, which for many speeds is
// one tick more than ten times the speed.
#include "life/speed.h"

#include <cmath>

namespace life {

namespace {

constexpr float MIN_SPEED = 1.0F;
constexpr float MAX_SPEED = 20.0F;
constexpr double SECONDS_PER_SPEED_UNIT = 0.01;
constexpr float DEFAULT_DELAY = 0.1F;  // seconds, the delay of speed 10
constexpr float TICKS_PER_SECOND = 1000.0F;

// The fewest whole ticks not below delay x 1000, so 0.05 s (held as
// 0.0500000007) waits 51. Only ever given the delays of the scale, 0.01 to
// 0.2 s, so the result always fits a tick.
Tick pause_ticks(float delay) {
  // A float times 1000 needs at most 34 significant bits: the double is exact.
  const double exact = static_cast<double>(delay) * static_cast<double>(TICKS_PER_SECOND);
  return static_cast<Tick>(std::ceil(exact));
}

}  // namespace

std::optional<Tick> generation_pause(float speed) {
  // Written so that a speed comparing as neither (NaN) is out too.
  if (speed > MAX_SPEED || !(speed >= MIN_SPEED)) {
    return std::nullopt;
  }
  const auto delay = static_cast<float>(static_cast<double>(speed) * SECONDS_PER_SPEED_UNIT);
  return pause_ticks(delay);
}

Tick default_generation_pause() { return pause_ticks(DEFAULT_DELAY); }

}  // namespace life
