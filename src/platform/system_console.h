// The console the program really runs in: standard output and input through
// the C++ runtime, with the screen cleared by escape sequences.
#pragma once

#include <string_view>

#include "life/console.h"

namespace life {

class SystemConsole final : public Console {
 public:
  SystemConsole();
  ~SystemConsole() override;
  SystemConsole(const SystemConsole&) = delete;
  SystemConsole& operator=(const SystemConsole&) = delete;

  void write(std::string_view text) override;
  void show_board(std::string_view board) override;
  std::istream& input() override;
};

}  // namespace life
