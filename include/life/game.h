// The conversation with the player: the welcome, the two questions, and the
// generations drawn one after another at the chosen pace.
#pragma once

#include "life/console.h"
#include "life/tick_clock.h"

namespace life {

inline constexpr Tick WELCOME_PAUSE = 3000;
inline constexpr Tick INVALID_SPEED_PAUSE = 1000;

// The five lines that explain the game.
void show_welcome(Console& console);
// One whole run, from the welcome to the last drawing. Returns the exit status.
int run_game(Console& console, TickClock& clock);

}  // namespace life
