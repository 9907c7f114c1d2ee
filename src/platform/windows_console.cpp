// Standard output is in binary mode, where the C runtime cannot split a
// drawing into several writes; the line ends it would have written in text
// mode are written here instead.
#include "platform/windows_console.h"

#include <fcntl.h>
#include <io.h>

#include <array>
#include <iostream>

#include "platform/console_screen.h"
#include "platform/lone_console.h"
#include "platform/terminal_output.h"
#include "platform/virtual_terminal.h"
#include "platform/windows_api.h"

namespace life {

namespace {

// The screen and its terminal state, made on first use and never destroyed
// (neither has a destructor to run), so that the console's ending, on a
// thread of its own, can reach them at any moment until the process is gone.
ConsoleScreen& screen() {
  static ConsoleScreen screen;
  return screen;
}

VirtualTerminal& terminal() {
  static VirtualTerminal terminal(screen());
  return terminal;
}

// Windows calls this on a thread of its own when the console ends the run.
// FALSE: not handled, so the default ending goes on at once.
BOOL WINAPI put_back_console_mode(DWORD /*event*/) {
  terminal().restore();
  return FALSE;
}

// The window of the console the program runs in, as the standard streams
// and the console's list of programs show it.
class StandardConsoleWindow final : public ConsoleWindow {
 public:
  explicit StandardConsoleWindow(Console& console) : console_(console) {}

  std::size_t programs_attached() override {
    std::array<DWORD, 2> programs{};
    return GetConsoleProcessList(programs.data(), static_cast<DWORD>(programs.size()));
  }
  bool input_is_console() override {
    DWORD mode = 0;
    return GetConsoleMode(input(), &mode) != 0;
  }
  bool output_is_console() override { return screen().get().has_value(); }
  void show(std::string_view text) override { console_.write(text); }
  // In the console's line mode, a read returns once Enter is pressed; it
  // fails, or reads nothing, once the input has ended.
  void wait_for_enter() override {
    static_cast<void>(FlushConsoleInputBuffer(input()));
    std::array<char, 256> typed{};
    DWORD read = 0;
    do {
      if (ReadFile(input(), typed.data(), static_cast<DWORD>(typed.size()), &read, nullptr) == 0) {
        return;
      }
    } while (read > 0 && std::string_view(typed.data(), read).find('\n') == std::string_view::npos);
  }

 private:
  static HANDLE input() { return GetStdHandle(STD_INPUT_HANDLE); }

  Console& console_;
};

}  // namespace

WindowsConsole::WindowsConsole() {
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
  static_cast<void>(terminal());
  static_cast<void>(SetConsoleCtrlHandler(put_back_console_mode, TRUE));
  standard_output::buffer_whole_pieces();
}

// All output is read in the mode it was written for before the mode is put
// back.
WindowsConsole::~WindowsConsole() {
  standard_output::flush();
  static_cast<void>(SetConsoleCtrlHandler(put_back_console_mode, FALSE));
  terminal().restore();
}

void WindowsConsole::write(std::string_view text) {
  send(text);
  standard_output::flush();
}

void WindowsConsole::show_board(std::string_view board) {
  if (terminal().clearing() == Clearing::ConsoleApi) {
    standard_output::flush();
    screen().clear();
  } else {
    send(CLEAR_SCREEN);
  }
  send(board);
  standard_output::flush();
}

std::istream& WindowsConsole::input() { return std::cin; }

void WindowsConsole::end_run() {
  StandardConsoleWindow window(*this);
  keep_last_board(window, at_line_start_);
}

void WindowsConsole::send(std::string_view text) {
  if (!text.empty()) {
    at_line_start_ = text.back() == '\n';
  }
  for (;;) {
    const std::size_t line_end = text.find('\n');
    standard_output::send(text.substr(0, line_end));
    if (line_end == std::string_view::npos) {
      return;
    }
    standard_output::send("\r\n");
    text.remove_prefix(line_end + 1);
  }
}

}  // namespace life
