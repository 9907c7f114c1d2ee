// The console of Windows: the screen cleared by escape sequences, which the
// console is asked to read for the run, or through the console's own API
// where it refuses; its mode put back when the program ends, whether after
// the last generation, by Ctrl+C or by the console being closed; Windows
// line ends; and a console window made for this program alone kept open on
// the last board until Enter.
#pragma once

#include <string_view>

#include "life/console.h"

namespace life {

class WindowsConsole final : public Console {
 public:
  WindowsConsole();
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void write(std::string_view text) override;
  void show_board(std::string_view board) override;
  std::istream& input() override;
  // Alone on its console, the window is kept open on the last board until Enter.
  void end_run() override;

 private:
  void send(std::string_view text);

  bool at_line_start_ = true;
};

}  // namespace life
