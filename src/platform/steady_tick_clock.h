// The real clock: whole milliseconds of the monotonic clock since the
// program started, truncated to 32 bits.
#pragma once

#include <chrono>

#include "life/tick_clock.h"

namespace life {

class SteadyTickClock final : public TickClock {
 public:
  Tick now() override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace life
