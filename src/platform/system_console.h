// The console the program really runs in: standard output and input through
// the C++ runtime, with the screen cleared by escape sequences.
#pragma once

#include <string_view>

#include "life/console.h"
#include "platform/virtual_terminal.h"

namespace life {

#ifdef _WIN32
// The modes of the Windows console on standard output, if it is one.
class WindowsConsoleModes final : public ConsoleModes {
 public:
  WindowsConsoleModes();
  std::optional<std::uint32_t> get() override;
  bool set(std::uint32_t mode) override;

 private:
  void* output_;  // the console's HANDLE
};
#endif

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
  [[nodiscard]] bool clears_with_command() const;

#ifdef _WIN32
  WindowsConsoleModes modes_;
  VirtualTerminal terminal_{modes_};
#endif
};

}  // namespace life
