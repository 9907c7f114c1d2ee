// The console the program really runs in: standard output and input through
// the C runtime, with the screen cleared by escape sequences.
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

 private:
  // Where the console cannot take escape sequences, the screen is cleared by
  // the command processor instead.
  bool clear_with_command_ = false;
#ifdef _WIN32
  // The console whose mode was changed, and its mode before, put back at exit.
  void* changed_console_ = nullptr;
  unsigned long original_mode_ = 0;
#endif
};

}  // namespace life
