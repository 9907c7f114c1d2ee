// A console window kept open on the last board: only where the console was
// made for the program alone and both streams are on it, as when life.exe is
// double-clicked; from a console, or with a stream redirected, the program
// ends at once.
#include "platform/lone_console.h"

#include <gtest/gtest.h>

#include <string>

#include "life/program_text.h"

namespace life {
namespace {

class FakeConsoleWindow final : public ConsoleWindow {
 public:
  FakeConsoleWindow(std::size_t programs, bool input_is_console, bool output_is_console)
      : programs_(programs), input_(input_is_console), output_(output_is_console) {}

  std::size_t programs_attached() override { return programs_; }
  bool input_is_console() override { return input_; }
  bool output_is_console() override { return output_; }
  void show(std::string_view text) override { shown += text; }
  void wait_for_enter() override { shown += "<waits for Enter>"; }

  std::string shown;

 private:
  std::size_t programs_;
  bool input_;
  bool output_;
};

TEST(LoneConsole, KeepsTheLastBoardOnlyInAConsoleOfItsOwn) {
  struct Case {
    const char* started;
    std::size_t programs;
    bool input_is_console;
    bool output_is_console;
    bool at_line_start;
    std::string shown;
  };
  const std::string asks = std::string(PRESS_ENTER_TO_CLOSE) + "<waits for Enter>";
  const Case cases[] = {
      {"double-clicked, after a board", 1, true, true, true, asks},
      {"double-clicked, after the invalid-speed message", 1, true, true, false, "\n" + asks},
      {"from cmd or PowerShell", 2, true, true, true, ""},
      {"double-clicked with its input from a file", 1, false, true, true, ""},
      {"double-clicked with its output to a file", 1, true, false, true, ""},
      {"with no console at all", 0, false, false, true, ""},
  };
  for (const Case& c : cases) {
    FakeConsoleWindow window(c.programs, c.input_is_console, c.output_is_console);
    keep_last_board(window, c.at_line_start);
    EXPECT_EQ(window.shown, c.shown) << "started " << c.started;
  }
}

}  // namespace
}  // namespace life
