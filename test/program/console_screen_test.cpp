// The Windows console's own clearing, for a console that cannot read escape
// sequences: run on a screen buffer of the test's own, so that nothing of
// the console the tests run in is touched.
#include "platform/console_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/windows_api.h"

namespace life {
namespace {

// A new screen buffer of a console, the process's own or one made for it.
HANDLE new_screen_buffer() {
  const auto make = [] {
    return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     CONSOLE_TEXTMODE_BUFFER, nullptr);
  };
  HANDLE buffer = make();
  // With no console to attach to (a test run through pipes), a new one; a
  // process that was given none may still hold a place for it, let go first.
  if (buffer == INVALID_HANDLE_VALUE) {
    FreeConsole();
    if (AllocConsole()) {
      buffer = make();
    }
  }
  return buffer;
}

TEST(ConsoleScreen, ClearsTheWholeScreenBufferAndPutsTheCursorTopLeft) {
  HANDLE buffer = new_screen_buffer();
  ASSERT_NE(buffer, INVALID_HANDLE_VALUE) << "no console screen buffer could be made";
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(buffer, &screen));
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  DWORD done = 0;
  // Cells at the first and the very last place, and the cursor elsewhere.
  const SHORT last_row = static_cast<SHORT>(screen.dwSize.Y - 1);
  const SHORT last_col = static_cast<SHORT>(screen.dwSize.X - 1);
  ASSERT_TRUE(FillConsoleOutputCharacterA(buffer, '#', 10, COORD{0, 0}, &done));
  ASSERT_TRUE(FillConsoleOutputCharacterA(buffer, '#', 1, COORD{last_col, last_row}, &done));
  ASSERT_TRUE(SetConsoleCursorPosition(buffer, COORD{5, 3}));

  ConsoleScreen(buffer).clear();

  std::string text(cells, '?');
  ASSERT_TRUE(ReadConsoleOutputCharacterA(buffer, text.data(), cells, COORD{0, 0}, &done));
  EXPECT_EQ(done, cells);
  EXPECT_EQ(text, std::string(cells, ' ')) << "every cell should be blank";
  ASSERT_TRUE(GetConsoleScreenBufferInfo(buffer, &screen));
  EXPECT_EQ(screen.dwCursorPosition.X, 0);
  EXPECT_EQ(screen.dwCursorPosition.Y, 0);
  CloseHandle(buffer);
}

}  // namespace
}  // namespace life
