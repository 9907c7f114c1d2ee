// A console window made for the program alone (started from Explorer, a
// shortcut or Run, rather than from a console) closes the moment the program
// ends, and the last board, which the whole run leads up to, would vanish
// with it: there the board is kept until the player presses Enter. A program
// started from a console, or with a stream redirected, ends at once. The
// decision is kept apart from the Windows calls so that it can be tested
// anywhere.
#pragma once

#include <cstddef>
#include <string_view>

namespace life {

// What the decision reads of the console, and what it does there.
class ConsoleWindow {
 public:
  ConsoleWindow(const ConsoleWindow&) = delete;
  ConsoleWindow& operator=(const ConsoleWindow&) = delete;

  // How many programs the console serves: 1 when it was made for this one.
  virtual std::size_t programs_attached() = 0;
  // Whether each standard stream is the console itself, not a file or a pipe.
  virtual bool input_is_console() = 0;
  virtual bool output_is_console() = 0;
  // Shows the text at once, after whatever was written before.
  virtual void show(std::string_view text) = 0;
  // Waits for Enter, or the end of input; keys pressed before are not counted.
  virtual void wait_for_enter() = 0;

 protected:
  ConsoleWindow() = default;
  ~ConsoleWindow() = default;
};

// At the end of a run, in a console of the program's own with both streams
// on it: a line below the last drawing asks for Enter, and Enter is awaited.
// `at_line_start` tells whether the output so far ends with a line end.
void keep_last_board(ConsoleWindow& window, bool at_line_start);

}  // namespace life
