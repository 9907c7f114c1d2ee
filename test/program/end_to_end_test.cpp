// The built program, run through pipes as a player's terminal would run it:
// its whole output byte for byte, prompts seen before any answer is sent,
// and the real pauses, each bounded on both sides and each holding the
// processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "program_text.h"
#include "running_program.h"

namespace life::test {
namespace {

constexpr milliseconds PATIENCE{20000};

// How far one measured pause may stray from its length in ticks. The
// program is never early: a pause of N ticks lasts more than N - 1 ms. A
// loaded machine makes the program late, and this reader, each by the time
// it was ready to run but kept from a processor, which the scheduler counts:
// each arrival is taken without the time the reader was kept waiting for it,
// and a pause is held against its upper bound without the time the program
// was kept waiting within it, so that the bounds hold however loaded the
// machine.
constexpr double EARLY = 10;
constexpr double LATE = 100;
// A busy wait keeps the program running or ready to run throughout its
// pause, however loaded the machine, where a program that sleeps through
// its pauses is so about 1% of the time.
constexpr double BUSY = 0.75;

// How late this reader was for the byte at `at`: the time it was kept from a
// processor while the byte was there to read.
double reader_late(const RunningProgram& life, std::size_t at) {
  return std::max(0.0, life.scheduling_at(at).reader_late);
}

// The time between the program's writes of the bytes at `from` and `to`,
// and the part of it that the program was kept from a processor.
struct Measured {
  double lasted;
  double program_waiting;
};
Measured between(const RunningProgram& life, std::size_t from, std::size_t to) {
  return {life.arrival(to) - reader_late(life, to) - life.arrival(from) + reader_late(life, from),
          life.scheduling_at(to).program_waiting - life.scheduling_at(from).program_waiting};
}

void expect_pause(const Measured& measured, double ticks, const char* what) {
  EXPECT_GE(measured.lasted, ticks - EARLY) << what << " should last " << ticks << " ms";
  EXPECT_LE(measured.lasted - measured.program_waiting, ticks + LATE)
      << what << " should last " << ticks << " ms; it lasted " << measured.lasted << " ms, "
      << measured.program_waiting << " ms of them kept from a processor";
}

void expect_busy(const RunningProgram& life, std::size_t from, std::size_t to, double ticks,
                 const char* what) {
  ASSERT_GE(life.scheduling_at(from).runnable, 0)
      << "this system does not count a program's scheduling";
  EXPECT_GE(life.scheduling_at(to).runnable - life.scheduling_at(from).runnable, ticks * BUSY)
      << what << ", " << ticks << " ms, should keep the program running or ready to run";
}

// A board drawing with one solid rectangle of live cells.
std::string board(int top, int left, int bottom, int right) {
  std::string text;
  for (int row = 1; row <= 20; ++row) {
    text += "     ";
    for (int col = 1; col <= 60; ++col) {
      const bool live = row >= top && row <= bottom && col >= left && col <= right;
      text += live ? '#' : ' ';
    }
    text += '\n';
  }
  return text + "\n";
}

const std::string START = board(10, 25, 10, 34);
const std::string FIRST_GENERATION = board(9, 26, 11, 33);
const std::string QUESTIONS =
    WELCOME_TEXT + CLEAR_TEXT + START + COUNT_PROMPT_TEXT + SPEED_PROMPT_TEXT;

// A whole run, each answer typed once its question shows: every byte the
// player sees, and the real pauses. Each generation is drawn as soon as its
// pause is over, so the boards come one pause apart at the speed typed,
// never held back to come in a burst; and the pauses hold the processor, as
// the busy waits they are. A late read makes one gap longer and the next
// shorter, and a loaded machine makes some gaps longer, never shorter: so
// the median bounds the gaps from below, and the lower quartile from above.
TEST(EndToEnd, PlaysAWholeRunPromptByPrompt) {
  constexpr int GENERATIONS = 15;
  constexpr double PAUSE = 51;  // milliseconds, at speed 5
  RunningProgram life;
  ASSERT_TRUE(life.wait_for(COUNT_PROMPT_TEXT, PATIENCE)) << "no count prompt; saw:\n"
                                                          << life.output();
  EXPECT_EQ(life.output(), WELCOME_TEXT + CLEAR_TEXT + START + COUNT_PROMPT_TEXT);
  const std::size_t start = WELCOME_TEXT.size();
  expect_pause(between(life, 0, start), 3000, "the welcome's pause");
  expect_busy(life, 0, start, 3000, "the welcome's pause");

  life.type(std::to_string(GENERATIONS) + "\n");
  ASSERT_TRUE(life.wait_for(SPEED_PROMPT_TEXT, PATIENCE)) << "no speed prompt; saw:\n"
                                                          << life.output();
  life.type("5\n");
  const std::optional<Ending> ending = life.wait_for_end(PATIENCE);
  ASSERT_TRUE(ending.has_value()) << "the run did not end";
  EXPECT_TRUE(ending->exited && ending->status == 0) << "the run should end with status 0";
  const std::string& output = life.output();
  EXPECT_EQ(output.substr(0, QUESTIONS.size() + CLEAR_TEXT.size() + FIRST_GENERATION.size()),
            QUESTIONS + CLEAR_TEXT + FIRST_GENERATION);
  EXPECT_EQ(output.size(), QUESTIONS.size() + GENERATIONS * (CLEAR_TEXT.size() + START.size()))
      << "every generation drawn whole, and nothing more";

  std::vector<std::size_t> boards;
  for (std::size_t at = output.find(CLEAR_TEXT); at != std::string::npos;
       at = output.find(CLEAR_TEXT, at + CLEAR_TEXT.size())) {
    boards.push_back(at);
  }
  ASSERT_EQ(boards.size(), GENERATIONS + 1U);
  // From the first generation on: the starting board comes before the
  // questions. Each gap as the program made it, and without the time it was
  // kept from a processor.
  std::vector<double> gaps;
  std::vector<double> unhindered;
  std::ostringstream shown;
  for (std::size_t board = 2; board < boards.size(); ++board) {
    const Measured gap = between(life, boards[board - 1], boards[board]);
    gaps.push_back(gap.lasted);
    unhindered.push_back(gap.lasted - gap.program_waiting);
    shown << gap.lasted << " (" << unhindered.back() << ") ";
  }
  std::sort(gaps.begin(), gaps.end());
  std::sort(unhindered.begin(), unhindered.end());
  EXPECT_GE(gaps[gaps.size() / 2], PAUSE - 1)
      << "boards should come " << PAUSE
      << " ms apart; the gaps in ms (unhindered): " << shown.str();
#ifndef LIFE_SANITIZED_PROGRAM  // which the test command runs beside other tests
  // A loaded machine makes a quarter of the gaps long: this bound holds
  // where the program runs alone, as the programs that ship are timed.
  EXPECT_LE(gaps[gaps.size() / 4], PAUSE + 2)
      << "boards should come " << PAUSE
      << " ms apart; the gaps in ms (unhindered): " << shown.str();
#endif
  EXPECT_LE(unhindered.back(), 4 * PAUSE)
      << "no board should be held back; the gaps in ms (unhindered): " << shown.str();
  expect_busy(life, boards[1], boards.back(), (GENERATIONS - 1) * PAUSE, "the generations' pauses");
}

TEST(EndToEnd, ShowsTheInvalidSpeedMessageThroughItsPause) {
  RunningProgram life;
  life.type("1 99\n");
  life.close_input();
  ASSERT_TRUE(life.wait_for(INVALID_SPEED_TEXT, PATIENCE)) << "no message; saw:\n" << life.output();
  const std::size_t message_end =
      life.output().find(INVALID_SPEED_TEXT) + INVALID_SPEED_TEXT.size();
  EXPECT_EQ(life.output().size(), message_end) << "the message should stand alone for a while";
  const std::optional<Ending> ending = life.wait_for_end(PATIENCE);
  ASSERT_TRUE(ending.has_value()) << "the run did not end";
  EXPECT_TRUE(ending->exited && ending->status == 0) << "the run should end with status 0";
  EXPECT_EQ(life.output(), QUESTIONS + INVALID_SPEED_TEXT + CLEAR_TEXT + FIRST_GENERATION);
  // The message's own 1000 ticks, then the generation's 101 at the default speed.
  expect_pause(between(life, message_end - 1, message_end), 1000 + 101,
               "the message's pause and a generation's");
  expect_busy(life, message_end - 1, message_end, 1000 + 101,
              "the message's pause and a generation's");
}

// Input that runs out at either prompt ends the run as an unreadable answer does.
TEST(EndToEnd, EndsQuietlyWhenInputRunsOut) {
  struct Case {
    const char* typed;
    std::string after_questions;
  };
  const Case cases[] = {{"", INVALID_SPEED_TEXT},
                        {"1\n", INVALID_SPEED_TEXT + CLEAR_TEXT + FIRST_GENERATION}};
  std::deque<RunningProgram> runs;  // both at once
  for (const Case& c : cases) {
    runs.emplace_back().type(c.typed);
    runs.back().close_input();
  }
  for (std::size_t run = 0; run < runs.size(); ++run) {
    const Case& c = cases[run];
    const std::optional<Ending> ending = runs[run].wait_for_end(PATIENCE);
    ASSERT_TRUE(ending.has_value()) << "the run did not end after \"" << c.typed << "\"";
    EXPECT_TRUE(ending->exited && ending->status == 0) << "after \"" << c.typed << "\"";
    EXPECT_EQ(runs[run].output(), QUESTIONS + c.after_questions) << "after \"" << c.typed << "\"";
  }
}

// On a terminal, where the C library would send each line on its own, each
// piece of output still leaves the program in one write, so that no board is
// ever seen half drawn: one write each for the welcome, the starting board,
// the two prompts and the generation.
TEST(Terminal, WritesEachPieceInOneGo) {
  RunningProgram life({.terminal = true});
  life.type("1 1\n");
  const std::optional<Ending> ending = life.wait_for_end(PATIENCE);
  ASSERT_TRUE(ending.has_value()) << "the run on a terminal did not end";
  EXPECT_TRUE(ending->exited && ending->status == 0) << "the run should end with status 0";
  EXPECT_EQ(life.output(), QUESTIONS + CLEAR_TEXT + FIRST_GENERATION);
#ifndef LIFE_SANITIZED_PROGRAM  // whose sanitizers' runtime makes writes of its own
  ASSERT_GE(ending->writes, 0) << "this system does not count a program's writes";
  EXPECT_EQ(ending->writes, 4 + 1)
      << "one write each for the welcome, the starting board, the two prompts and the generation";
#endif
}

}  // namespace
}  // namespace life::test
