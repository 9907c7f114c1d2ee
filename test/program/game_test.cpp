// The conversation on a virtual clock: what is shown, when input is taken,
// and how long each pause lasts, for the answers a player can give.
#include "life/game.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "life/life_grid.h"
#include "populations.h"
#include "program_text.h"

namespace life {
namespace {

using test::COUNT_PROMPT_TEXT;
using test::INVALID_SPEED_TEXT;
using test::POPULATIONS;
using test::SPEED_PROMPT_TEXT;
using test::WELCOME_TEXT;

// Everything up to the moment the game first waits for input.
const std::string OPENING =
    WELCOME_TEXT + "[wait 3000][board " + std::to_string(POPULATIONS[0]) + "]" + COUNT_PROMPT_TEXT;
const std::string& SPEED_PROMPT = SPEED_PROMPT_TEXT;
const std::string INVALID = INVALID_SPEED_TEXT + "[wait 1000]";

// `count` generations drawn after pauses of `pause` ticks, with the
// populations the starting line goes through (a larger count throws).
std::string generations(std::size_t count, Tick pause) {
  std::string shown;
  for (std::size_t generation = 1; generation <= count; ++generation) {
    shown += "[wait " + std::to_string(pause) + "][board " +
             std::to_string(POPULATIONS.at(generation)) + "]";
  }
  return shown;
}

struct Conversation {
  const char* typed;
  std::string after_count_prompt;
};

void PrintTo(const Conversation& conversation, std::ostream* out) {
  test::Transcript typed;
  typed.typed(conversation.typed);
  *out << typed.str();
}

std::string run(const std::string& typed, int* status = nullptr) {
  test::Transcript transcript;
  test::FakeConsole console(typed, transcript);
  test::VirtualClock clock(transcript);
  const int exit_status = run_game(console, clock);
  if (status != nullptr) {
    *status = exit_status;
  }
  return transcript.str();
}

class GameConversation : public ::testing::TestWithParam<Conversation> {};

TEST_P(GameConversation, ShowsReadsAndWaitsInOrder) {
  int status = -1;
  const std::string transcript = run(GetParam().typed, &status);
  EXPECT_EQ(transcript, OPENING + GetParam().after_count_prompt + "[end of run]")
      << "for the input \"" << GetParam().typed << "\"";
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GameConversation,
    ::testing::Values(
        // Each answer on its own line.
        Conversation{"3\n1\n", "<3\\n>" + SPEED_PROMPT + "<1\\n>" + generations(3, 10)},
        // Both on one line: no second wait for input.
        Conversation{"3 15\n", "<3 15\\n>" + SPEED_PROMPT + generations(3, 151)},
        // Enter alone at either prompt writes nothing and keeps waiting.
        Conversation{"\n2\n\n\n5\n",
                     "<\\n><2\\n>" + SPEED_PROMPT + "<\\n><\\n><5\\n>" + generations(2, 51)},
        // The count stops at the point; .7 is taken as the speed at once.
        Conversation{"3.7\n", "<3.7\\n>" + SPEED_PROMPT + INVALID + generations(3, 101)},
        Conversation{"3,15\n", "<3,15\\n>" + SPEED_PROMPT + INVALID + generations(3, 101)},
        // 0x1A is a count of 0 followed by an unreadable speed.
        Conversation{"0x1A\n", "<0x1A\\n>" + SPEED_PROMPT + INVALID},
        Conversation{"0 5\n", "<0 5\\n>" + SPEED_PROMPT},
        Conversation{"-4 5\n", "<-4 5\\n>" + SPEED_PROMPT},
        Conversation{"+2 +1e1\n", "<+2 +1e1\\n>" + SPEED_PROMPT + generations(2, 101)},
        // Read as the float it rounds to, which is 20; 7. is 7.
        Conversation{"1 20.0000001\n", "<1 20.0000001\\n>" + SPEED_PROMPT + generations(1, 201)},
        Conversation{"1 7.\n", "<1 7.\\n>" + SPEED_PROMPT + generations(1, 71)},
        Conversation{"1 .7\n", "<1 .7\\n>" + SPEED_PROMPT + INVALID + generations(1, 101)},
        Conversation{"1 -\n", "<1 -\\n>" + SPEED_PROMPT + INVALID + generations(1, 101)},
        Conversation{"1 .\n", "<1 .\\n>" + SPEED_PROMPT + INVALID + generations(1, 101)},
        Conversation{"1 fast\n", "<1 fast\\n>" + SPEED_PROMPT + INVALID + generations(1, 101)},
        Conversation{"1 1e40\n", "<1 1e40\\n>" + SPEED_PROMPT + INVALID + generations(1, 101)},
        Conversation{"1 1e-50\n", "<1 1e-50\\n>" + SPEED_PROMPT + INVALID + generations(1, 101)},
        // A count out of range is no count at all, whatever the runtime stored.
        Conversation{"2147483648 5\n", "<2147483648 5\\n>" + SPEED_PROMPT + INVALID},
        Conversation{"-2147483649 5\n", "<-2147483649 5\\n>" + SPEED_PROMPT + INVALID},
        // End of input at either prompt.
        Conversation{"", "<end>" + SPEED_PROMPT + INVALID},
        Conversation{"2", "<2><end>" + SPEED_PROMPT + INVALID + generations(2, 101)},
        Conversation{"2\n", "<2\\n>" + SPEED_PROMPT + "<end>" + INVALID + generations(2, 101)},
        Conversation{"2\n5", "<2\\n>" + SPEED_PROMPT + "<5><end>" + generations(2, 51)}));

// The one test that states the program's words itself, as stating them is
// what it checks: every other test takes them from src/program_text.json,
// as the program does, so that a change to them is made there alone.
TEST(ProgramText, IsTheGamesOwnWords) {
  EXPECT_EQ(WELCOME_TEXT,
            "Welcome to Conway's game of Life.\n"
            "This game uses a grid of size 20 by 60 in which\n"
            "each cell can either be occupied by an organism or not.\n"
            "The occupied cells change from generation to generation\n"
            "according to the number of neighboring cells which are alive.\n");
  EXPECT_EQ(COUNT_PROMPT_TEXT, "How many times? ");
  EXPECT_EQ(SPEED_PROMPT_TEXT, "Type in an integer between 1 and 20:  ");
  EXPECT_EQ(INVALID_SPEED_TEXT, "Invalid speed default speed is 10");
  EXPECT_EQ(test::CLEAR_TEXT, "\x1b[H\x1b[2J");
}

TEST(ProgramText, WelcomeStatesTheBoardsSize) {
  const std::string size =
      "a grid of size " + std::to_string(GRID_ROWS) + " by " + std::to_string(GRID_COLS) + " ";
  EXPECT_NE(WELCOME_TEXT.find(size), std::string::npos)
      << "the welcome should say \"" << size << "\": " << WELCOME_TEXT;
}

TEST(GameLongRun, RunsTheLargestCountWithoutOverflow) {
  test::Transcript transcript;
  test::FakeConsole console("2147483647 1\n", transcript);
  test::VirtualClock clock(transcript);
  // The starting board, 8 generations and the ninth's pause before its
  // drawing is cut short. A count that overflowed on the way in would have
  // ended the run with no generation at all.
  console.cut_short_after(9);
  EXPECT_THROW(run_game(console, clock), test::RunCutShort);
  EXPECT_EQ(transcript.str(),
            OPENING + "<2147483647 1\\n>" + SPEED_PROMPT + generations(8, 10) + "[wait 10]");
}

}  // namespace
}  // namespace life
