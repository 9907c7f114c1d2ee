// The run from start to finish. Input is read only at the two prompts; once
// the generations start, nothing but an interrupt can stop them.
#include "life/game.h"

#include <string>

#include "life/life_grid.h"
#include "life/read_number.h"
#include "life/speed.h"

namespace life {

namespace {

constexpr const char* COUNT_PROMPT = "How many times? ";
constexpr const char* SPEED_PROMPT = "Type in an integer between 1 and 20:  ";
constexpr const char* INVALID_SPEED = "Invalid speed default speed is 10";

// Reads the speed and settles the pause between generations; anything but a
// number from 1 to 20 is reported and replaced by the default.
Tick choose_generation_pause(Console& console, TickClock& clock) {
  const std::optional<float> speed = read_speed(console.input());
  if (speed && is_valid_speed(*speed)) {
    return pause_ticks(delay_for_speed(*speed));
  }
  console.write(INVALID_SPEED);
  clock.wait(INVALID_SPEED_PAUSE);
  return pause_ticks(DEFAULT_DELAY);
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
  board.draw(console);

  console.write(COUNT_PROMPT);
  const int generations = read_count(console.input()).value_or(0);
  console.write(SPEED_PROMPT);
  const Tick generation_pause = choose_generation_pause(console, clock);

  for (int done = 0; done < generations; ++done) {
    board.advance();
    clock.wait(generation_pause);
    board.draw(console);
  }
  return 0;
}

}  // namespace life
