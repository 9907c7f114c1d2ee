// The seam between the game and the terminal it runs in: text shown at once,
// a board shown on a cleared screen, and the stream the answers come from.
#pragma once

#include <istream>
#include <string_view>

namespace life {

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  // Shows the text at once; nothing is added to it.
  virtual void write(std::string_view text) = 0;
  // Clears the screen and shows the board from its top-left corner, in one
  // piece, so that no board is ever seen half drawn.
  virtual void show_board(std::string_view board) = 0;
  // Where the user's answers are read from.
  virtual std::istream& input() = 0;
  // The run is over: nothing more is written or read. A console that must do
  // something then (keep its window open, tell its page) does it here.
  virtual void end_run() = 0;
};

}  // namespace life
