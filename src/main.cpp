// life: Conway's Game of Life on the console. The entry point only wires the
// real console and clock into the game: the terminal's, or on the web the
// page's.
#include "life/game.h"
#include "platform/steady_tick_clock.h"
#ifdef __EMSCRIPTEN__
#include "platform/web_console.h"
using PlatformConsole = life::WebConsole;
#else
#include "platform/system_console.h"
using PlatformConsole = life::SystemConsole;
#endif

int main() {
  life::SteadyTickClock clock;
  PlatformConsole console;
  return life::run_game(console, clock);
}
