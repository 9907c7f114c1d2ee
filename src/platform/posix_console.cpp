// Each piece the game writes is sent whole and flushed: one write each.
#include "platform/posix_console.h"

#include <iostream>

#include "platform/terminal_output.h"

namespace life {

PosixConsole::PosixConsole() { standard_output::buffer_whole_pieces(); }

void PosixConsole::write(std::string_view text) {
  standard_output::send(text);
  standard_output::flush();
}

void PosixConsole::show_board(std::string_view board) {
  standard_output::send(CLEAR_SCREEN);
  standard_output::send(board);
  standard_output::flush();
}

std::istream& PosixConsole::input() { return std::cin; }

void PosixConsole::end_run() { standard_output::flush(); }

}  // namespace life
