// The busy wait. Unsigned subtraction gives the true elapsed ticks even when
// the counter wraps between the start and the poll.
#include "life/tick_clock.h"

namespace life {

void TickClock::wait(Tick length) {
  const Tick start = now();
  while (static_cast<Tick>(now() - start) < length) {
  }
}

}  // namespace life
