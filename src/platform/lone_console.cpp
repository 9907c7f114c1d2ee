/*
 * Asks for Enter through the given window once three checks pass.
 */
#include "platform/lone_console.h"

#include <string>

#include "life/program_text.h"

namespace life {

void keep_last_board(ConsoleWindow& window, bool at_line_start) {
  // A count of 0 also returns without waiting.
  if (window.programs_attached() != 1 || !window.input_is_console() ||
      !window.output_is_console()) {
    return;
  }
  // Output ending mid-line needs a line end before the prompt.
  std::string line = at_line_start ? "" : "\n";
  line += PRESS_ENTER_TO_CLOSE;
  window.show(line);
  window.wait_for_enter();
}

}  // namespace life
