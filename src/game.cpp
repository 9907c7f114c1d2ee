// The run from start to finish. Input is read only at the two prompts; once
// the generations start, only an interrupt, or a reader that goes away,
// stops them.
#include "life/game.h"

#include <string>
#include <string_view>

#include "life/life_grid.h"
#include "life/speed.h"

namespace life {

namespace {

constexpr const char* COUNT_PROMPT = "How many times? ";
constexpr const char* SPEED_PROMPT = "Type in an integer between 1 and 20:  ";
constexpr const char* INVALID_SPEED = "Invalid speed default speed is 10";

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

void show_welcome(Console& console) {
  const std::string text =
      "Welcome to Conway's game of Life.\n"
      "This game uses a grid of size " +
      std::to_string(GRID_ROWS) + " by " + std::to_string(GRID_COLS) +
      " in which\n"
      "each cell can either be occupied by an organism or not.\n"
      "The occupied cells change from generation to generation\n"
      "according to the number of neighboring cells which are alive.\n";
  console.write(text);
}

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
