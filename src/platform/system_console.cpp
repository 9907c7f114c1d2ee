// Low-level terminal handling. Standard output is fully buffered and flushed
// after every piece, so each piece leaves the program in one write: prompts
// show at once and a board never shows half drawn.
#include "platform/system_console.h"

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
#include <windows.h>
#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif
#endif

namespace life {

namespace {

// ESC [H moves the cursor to the top-left corner; ESC [2J erases the screen.
constexpr std::string_view CLEAR_SCREEN = "\x1b[H\x1b[2J";

// Larger than the clear sequence and a whole board with Windows line ends.
char output_buffer[1 << 14];

// Output that cannot be written (a full disk, a closed pipe) is dropped: the
// run goes on and ends as it would have, with nothing to report it to.
void send(std::string_view text) {
  static_cast<void>(std::fwrite(text.data(), 1, text.size(), stdout));
}

void flush() { static_cast<void>(std::fflush(stdout)); }

}  // namespace

SystemConsole::SystemConsole() {
  // Answers are read through the stream's own buffer, not character by
  // character through the C library, so that even a huge one is read quickly.
  std::ios_base::sync_with_stdio(false);
  static_cast<void>(std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer));
#ifdef _WIN32
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (out != INVALID_HANDLE_VALUE && out != nullptr && GetConsoleMode(out, &mode)) {
    // A real console: escape sequences work only once it is asked to read them.
    if (SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
      changed_console_ = out;
      original_mode_ = mode;
    } else {
      clear_with_command_ = true;
    }
  }
#endif
}

SystemConsole::~SystemConsole() {
  flush();
#ifdef _WIN32
  if (changed_console_ != nullptr) {
    SetConsoleMode(changed_console_, static_cast<DWORD>(original_mode_));
    changed_console_ = nullptr;
  }
#endif
}

void SystemConsole::write(std::string_view text) {
  send(text);
  flush();
}

void SystemConsole::show_board(std::string_view board) {
  if (clear_with_command_) {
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
