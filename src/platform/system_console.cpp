// Low-level terminal handling. Standard output is fully buffered and flushed
// after every piece, so each piece leaves the program in one write: prompts
// show at once and a board never shows half drawn.
#include "platform/system_console.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace life {

namespace {

// ESC [H moves the cursor to the top-left corner; ESC [2J erases the screen.
constexpr std::string_view CLEAR_SCREEN = "\x1b[H\x1b[2J";

// Larger than the clear sequence and a whole board with Windows line ends.
char output_buffer[1 << 14];

// Output that cannot be written (a full disk, a closed pipe) is dropped: the
// run goes on and ends as it would have, with nothing to report it to.
void send_bytes(std::string_view bytes) {
  static_cast<void>(std::fwrite(bytes.data(), 1, bytes.size(), stdout));
}

#ifdef _WIN32
// Standard output is in binary mode, where the C runtime cannot split a
// drawing into several writes; the line ends it would have written in text
// mode are written here instead.
void send(std::string_view text) {
  for (;;) {
    const std::size_t line_end = text.find('\n');
    send_bytes(text.substr(0, line_end));
    if (line_end == std::string_view::npos) {
      return;
    }
    send_bytes("\r\n");
    text.remove_prefix(line_end + 1);
  }
}
#else
void send(std::string_view text) { send_bytes(text); }
#endif

void flush() { static_cast<void>(std::fflush(stdout)); }

}  // namespace

/*** Windows console modes ***/

#ifdef _WIN32
WindowsConsoleModes::WindowsConsoleModes() : output_(GetStdHandle(STD_OUTPUT_HANDLE)) {}

std::optional<std::uint32_t> WindowsConsoleModes::get() {
  DWORD mode = 0;
  if (output_ == INVALID_HANDLE_VALUE || output_ == nullptr || !GetConsoleMode(output_, &mode)) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(mode);
}

bool WindowsConsoleModes::set(std::uint32_t mode) {
  return SetConsoleMode(output_, static_cast<DWORD>(mode)) != 0;
}

namespace {

// The terminal whose mode Ctrl+C or the console's closing must put back.
std::atomic<VirtualTerminal*> ending_terminal = nullptr;

// Windows calls this on a thread of its own when the console ends the run.
// FALSE: not handled, so the default ending goes on at once.
BOOL WINAPI put_back_console_mode(DWORD /*event*/) {
  VirtualTerminal* terminal = ending_terminal.load();
  const bool handled = terminal != nullptr && terminal->handle_console_ending();
  return handled ? TRUE : FALSE;
}

}  // namespace
#endif

/*** The console ***/

SystemConsole::SystemConsole() {
#ifdef _WIN32
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
  ending_terminal = &terminal_;
  static_cast<void>(SetConsoleCtrlHandler(put_back_console_mode, TRUE));
#endif
  static_cast<void>(std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer));
}

// Runs before the console's mode is put back, so all output is read in it.
SystemConsole::~SystemConsole() {
  flush();
#ifdef _WIN32
  static_cast<void>(SetConsoleCtrlHandler(put_back_console_mode, FALSE));
  ending_terminal = nullptr;
#endif
}

// Reads the console's state on Windows; elsewhere the answer is always no.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
bool SystemConsole::clears_with_command() const {
#ifdef _WIN32
  return terminal_.clearing() == Clearing::ClearCommand;
#else
  return false;
#endif
}

void SystemConsole::write(std::string_view text) {
  send(text);
  flush();
}

void SystemConsole::show_board(std::string_view board) {
  if (clears_with_command()) {
    flush();
    // A fixed command line: nothing from outside reaches the command
    // processor. If it fails, the board is drawn below the old screen.
    [[maybe_unused]] const int status = std::system("CLS");  // NOLINT(cert-env33-c)
  } else {
    send(CLEAR_SCREEN);
  }
  send(board);
  flush();
}

std::istream& SystemConsole::input() { return std::cin; }

}  // namespace life
