// What the speed answer means: a slowness from 1 to 20, each unit 10 ms of
// pause between generations, with 0.1 s standing in for anything else.
#pragma once

#include "life/tick_clock.h"

namespace life {

inline constexpr float MIN_SPEED = 1.0F;
inline constexpr float MAX_SPEED = 20.0F;
inline constexpr double SECONDS_PER_SPEED_UNIT = 0.01;
inline constexpr float DEFAULT_DELAY = 0.1F;  // seconds, the delay of speed 10
inline constexpr float TICKS_PER_SECOND = 1000.0F;

// True for 1 to 20, both included; anything that compares as neither is out.
[[nodiscard]] bool is_valid_speed(float speed);
// The delay in seconds for a valid speed, kept in single precision.
[[nodiscard]] float delay_for_speed(float speed);
// The whole ticks a pause of `delay` seconds lasts: the fewest not below
// delay x 1000, so 0.05 s (held as 0.0500000007) waits 51.
[[nodiscard]] Tick pause_ticks(float delay);

}  // namespace life
