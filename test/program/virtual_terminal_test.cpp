// Turning on a console's escape sequences: the other mode bits kept, the
// console's own clearing where it refuses, and the mode put back once, at
// the end or when the console ends the run.
#include "platform/virtual_terminal.h"

#include <gtest/gtest.h>

#include <vector>

namespace life {
namespace {

class FakeConsoleModes final : public ConsoleModes {
 public:
  FakeConsoleModes(std::optional<std::uint32_t> mode, bool refuses)
      : mode_(mode), refuses_(refuses) {}

  std::optional<std::uint32_t> get() override { return mode_; }
  bool set(std::uint32_t mode) override {
    requests.push_back(mode);
    if (refuses_) {
      return false;
    }
    mode_ = mode;
    return true;
  }

  std::vector<std::uint32_t> requests;

 private:
  std::optional<std::uint32_t> mode_;
  bool refuses_;
};

constexpr std::uint32_t ECHO_AND_WRAP = 0x0001 | 0x0002;

// The mode is put back once, by whichever comes first of the program's own
// end and the console ending the run.
TEST(VirtualTerminal, AddsEscapeSequencesToTheConsoleModeAndPutsItBackOnce) {
  FakeConsoleModes console(ECHO_AND_WRAP, false);
  VirtualTerminal terminal(console);
  EXPECT_EQ(terminal.clearing(), Clearing::EscapeSequence);
  EXPECT_EQ(console.get(), ECHO_AND_WRAP | VIRTUAL_TERMINAL_PROCESSING);
  terminal.restore();
  EXPECT_EQ(console.get(), ECHO_AND_WRAP);
  terminal.restore();
  const std::vector<std::uint32_t> expected = {ECHO_AND_WRAP | VIRTUAL_TERMINAL_PROCESSING,
                                               ECHO_AND_WRAP};
  EXPECT_EQ(console.requests, expected) << "the mode should be set, then put back once";
}

TEST(VirtualTerminal, ClearsThroughTheConsoleWhereItRefuses) {
  FakeConsoleModes console(ECHO_AND_WRAP, true);
  VirtualTerminal terminal(console);
  EXPECT_EQ(terminal.clearing(), Clearing::ConsoleApi);
  terminal.restore();
  EXPECT_EQ(console.requests.size(), 1U) << "nothing to put back after a refusal";
}

TEST(VirtualTerminal, LeavesOutputThatIsNoConsoleOrAlreadyReadsEscapesAlone) {
  for (const std::optional<std::uint32_t> mode :
       {std::optional<std::uint32_t>{},
        std::optional<std::uint32_t>{VIRTUAL_TERMINAL_PROCESSING}}) {
    FakeConsoleModes console(mode, false);
    VirtualTerminal terminal(console);
    EXPECT_EQ(terminal.clearing(), Clearing::EscapeSequence);
    terminal.restore();
    EXPECT_TRUE(console.requests.empty()) << "no mode should be set or put back";
  }
}

}  // namespace
}  // namespace life
