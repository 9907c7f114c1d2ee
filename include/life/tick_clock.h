// Elapsed time in whole milliseconds, and the busy wait the game paces itself
// with. Tick differences are taken modulo 2^32, so a counter may wrap freely.
#pragma once

#include <cstdint>

namespace life {

using Tick = std::uint32_t;

class TickClock {
 public:
  TickClock() = default;
  TickClock(const TickClock&) = delete;
  TickClock& operator=(const TickClock&) = delete;
  virtual ~TickClock() = default;

  // Milliseconds since the program started, wrapping at 2^32.
  virtual Tick now() = 0;
  // Polls `now` without sleeping until `length` ticks have passed since the
  // call; the wait is meant to hold the processor, as the game always has.
  virtual void wait(Tick length);
};

}  // namespace life
