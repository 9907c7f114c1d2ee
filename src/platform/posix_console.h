// The console of a POSIX terminal, or of what stands in for one (a pipe, a
// file): standard output and input through the C++ runtime, the screen
// cleared by escape sequences.
#pragma once

#include <string_view>

#include "life/console.h"

namespace life {

class PosixConsole final : public Console {
 public:
  PosixConsole();
  PosixConsole(const PosixConsole&) = delete;
  PosixConsole& operator=(const PosixConsole&) = delete;

  void write(std::string_view text) override;
  void show_board(std::string_view board) override;
  std::istream& input() override;
  void end_run() override;
};

}  // namespace life
