// life: Conway's Game of Life on the console. The entry point only wires the
// real console and clock into the game: the console of the platform it is
// built for.
#include "life/game.h"
#include "platform/steady_tick_clock.h"

#if defined(_WIN32)
#include "platform/windows_console.h"
using PlatformConsole = life::WindowsConsole;
#elif defined(__EMSCRIPTEN__)
#include "platform/web_console.h"
using PlatformConsole = life::WebConsole;
#else
#include "platform/posix_console.h"
using PlatformConsole = life::PosixConsole;
#endif

int main() {
  life::SteadyTickClock clock;
  PlatformConsole console;
  return life::run_game(console, clock);
}
