// Ticks from the monotonic clock, which no change of the wall clock can move.
// Truncation to 32 bits wraps after 49 days, which the waits are safe across.
#include "platform/steady_tick_clock.h"

namespace life {

Tick SteadyTickClock::now() {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed);
  return static_cast<Tick>(milliseconds.count());
}

}  // namespace life
