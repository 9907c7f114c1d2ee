// The run from start to finish. Input is read only at the two prompts; once
// the generations start, only an interrupt, or a reader that goes away,
// stops them.
#include "life/game.h"

#include <string_view>

#include "life/life_grid.h"
#include "life/program_text.h"
#include "life/speed.h"

namespace life {

namespace {

// The generation count as the stream reads an int. A failed read (no digits,
// out of range, end of input) runs nothing, whatever value the stream stored,
// and leaves the stream failed, so the speed read that follows fails at once.
int read_generation_count(std::istream& in) {
  int count = 0;
  if (!(in >> count)) {
    return 0;
  }
  return count;
}

// Reads the speed as the stream reads a float and settles the pause between
// generations; anything but a number from 1 to 20 is reported and replaced
// by the default.
Tick choose_generation_pause(Console& console, TickClock& clock) {
  float speed = 0;
  if (console.input() >> speed) {
    if (const std::optional<Tick> pause = generation_pause(speed)) {
      return *pause;
    }
  }
  console.write(INVALID_SPEED);
  clock.wait(INVALID_SPEED_PAUSE);
  return default_generation_pause();
}

// The board on a cleared screen, as the grid writes it out.
void show(Console& console, const LifeGrid& board) {
  const LifeGrid::Text text = board.render();
  console.show_board(std::string_view(text.data(), text.size()));
}

}  // namespace

void show_welcome(Console& console) { console.write(WELCOME); }

int run_game(Console& console, TickClock& clock) {
  LifeGrid board;
  show_welcome(console);
  clock.wait(WELCOME_PAUSE);
  board.set_start();
  show(console, board);

  console.write(COUNT_PROMPT);
  const int generations = read_generation_count(console.input());
  console.write(SPEED_PROMPT);
  const Tick pause = choose_generation_pause(console, clock);

  for (int done = 0; done < generations; ++done) {
    board.advance();
    clock.wait(pause);
    show(console, board);
  }
  console.end_run();
  return 0;
}

}  // namespace life
