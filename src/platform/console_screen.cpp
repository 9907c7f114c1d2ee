// The Windows console calls, each result checked where the program acts on
// it: an output that is no console has no mode, and no screen to clear.
#include "platform/console_screen.h"

#include "platform/windows_api.h"

namespace life {

// The bit is named once, for the code that runs anywhere; it must be the
// one Windows defines.
static_assert(VIRTUAL_TERMINAL_PROCESSING == ENABLE_VIRTUAL_TERMINAL_PROCESSING);

ConsoleScreen::ConsoleScreen() : output_(GetStdHandle(STD_OUTPUT_HANDLE)) {}

std::optional<std::uint32_t> ConsoleScreen::get() {
  DWORD mode = 0;
  if (output_ == INVALID_HANDLE_VALUE || output_ == nullptr ||
      GetConsoleMode(output_, &mode) == 0) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(mode);
}

bool ConsoleScreen::set(std::uint32_t mode) {
  return SetConsoleMode(output_, static_cast<DWORD>(mode)) != 0;
}

void ConsoleScreen::clear() const {
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (GetConsoleScreenBufferInfo(output_, &screen) == 0) {
    return;
  }
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  const COORD top_left{0, 0};
  DWORD done = 0;
  static_cast<void>(FillConsoleOutputCharacterA(output_, ' ', cells, top_left, &done));
  static_cast<void>(
      FillConsoleOutputAttribute(output_, screen.wAttributes, cells, top_left, &done));
  static_cast<void>(SetConsoleCursorPosition(output_, top_left));
}

}  // namespace life
