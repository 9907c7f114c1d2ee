// Low-level terminal handling. Standard output is fully buffered and flushed
// after every piece, so each piece leaves the program in one write: prompts
// show at once and a board never shows half drawn.
#include "platform/system_console.h"

#include <cstdio>
#include <iostream>

#include "platform/clear_screen.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "platform/virtual_terminal.h"
#include "platform/windows_api.h"
#include "platform/windows_console.h"
#endif

namespace life {

namespace {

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

/*** The Windows console ***/

#ifdef _WIN32
namespace {

// The console and its terminal state, made on first use and never destroyed
// (neither has a destructor to run), so that the console's ending, on a
// thread of its own, can reach them at any moment until the process is gone.
WindowsConsole& windows_console() {
  static WindowsConsole console;
  return console;
}

VirtualTerminal& terminal() {
  static VirtualTerminal terminal(windows_console());
  return terminal;
}

// Windows calls this on a thread of its own when the console ends the run.
// FALSE: not handled, so the default ending goes on at once.
BOOL WINAPI put_back_console_mode(DWORD /*event*/) {
  terminal().restore();
  return FALSE;
}

}  // namespace
#endif

/*** The console ***/

SystemConsole::SystemConsole() {
#ifdef _WIN32
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
  static_cast<void>(terminal());
  static_cast<void>(SetConsoleCtrlHandler(put_back_console_mode, TRUE));
#endif
  static_cast<void>(std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer));
}

// Runs before the console's mode is put back, so all output is read in it.
SystemConsole::~SystemConsole() {
  flush();
#ifdef _WIN32
  static_cast<void>(SetConsoleCtrlHandler(put_back_console_mode, FALSE));
  terminal().restore();
#endif
}

void SystemConsole::write(std::string_view text) {
  send(text);
  flush();
}

void SystemConsole::show_board(std::string_view board) {
#ifdef _WIN32
  if (terminal().clearing() == Clearing::ConsoleApi) {
    flush();
    windows_console().clear_screen();
  } else {
    send(CLEAR_SCREEN);
  }
#else
  send(CLEAR_SCREEN);
#endif
  send(board);
  flush();
}

std::istream& SystemConsole::input() { return std::cin; }

}  // namespace life
