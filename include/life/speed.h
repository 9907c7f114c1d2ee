// What the speed answer means: a slowness from 1 to 20, each unit about 10 ms
// of pause between generations, with speed 10's pause for anything else.
#pragma once

#include <optional>

#include "life/tick_clock.h"

namespace life {

// The pause between generations for a speed from 1 to 20 (both included, in
// single precision), or nothing for any other speed.
[[nodiscard]] std::optional<Tick> generation_pause(float speed);
// The pause when the speed answer is unusable: that of speed 10.
[[nodiscard]] Tick default_generation_pause();

}  // namespace life
