#include "platform/terminal_output.h"

#include <cstdio>

namespace life::standard_output {

namespace {
// Larger than the clear sequence and a whole board with Windows line ends.
char buffer[1 << 14];
}  // namespace

void buffer_whole_pieces() {
  static_cast<void>(std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer));
}

void send(std::string_view bytes) {
  static_cast<void>(std::fwrite(bytes.data(), 1, bytes.size(), stdout));
}

void flush() { static_cast<void>(std::fflush(stdout)); }

}  // namespace life::standard_output
