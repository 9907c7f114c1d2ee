// What the consoles that write to a terminal share, POSIX's and Windows's
// (the web's writes to its page, through its worker): the escape sequences
// that clear it before each board, and, for the consoles on standard output,
// the one buffer that makes each piece of output leave the program in one
// write, so that prompts show at once and no board is ever seen half drawn.
#pragma once

#include <string_view>

// CLEAR_SCREEN: ESC [H moves the cursor to the top-left corner, ESC [2J
// erases the screen.
#include "life/program_text.h"

namespace life {

// Standard output, fully buffered in a buffer larger than any piece the game
// writes: what is sent leaves the program at the next flush, in one write.
// Output that cannot be written (a full disk, a closed pipe) is dropped: the
// run goes on and ends as it would have, with nothing to report it to.
namespace standard_output {

// Called once, before anything is written.
void buffer_whole_pieces();
void send(std::string_view bytes);
void flush();

}  // namespace standard_output

}  // namespace life
