// The speed scale. The delay is deliberately held in single precision: the
// pause is the exact float delay x 1000 rounded up, which for many speeds is
// one tick more than ten times the speed.
#include "life/speed.h"

#include <cmath>

namespace life {

bool is_valid_speed(float speed) {
  if (speed > MAX_SPEED) {
    return false;
  }
  return speed >= MIN_SPEED;
}

float delay_for_speed(float speed) {
  return static_cast<float>(static_cast<double>(speed) * SECONDS_PER_SPEED_UNIT);
}

Tick pause_ticks(float delay) {
  // A float times 1000 needs at most 34 significant bits: the double is exact.
  const double exact = static_cast<double>(delay) * static_cast<double>(TICKS_PER_SECOND);
  return static_cast<Tick>(std::ceil(exact));
}

}  // namespace life
