// life: Conway's Game of Life on the console. The entry point only wires the
// real console and clock into the game.
#include "life/game.h"
#include "platform/steady_tick_clock.h"
#include "platform/system_console.h"

int main() {
  life::SteadyTickClock clock;
  life::SystemConsole console;
  return life::run_game(console, clock);
}
