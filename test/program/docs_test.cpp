// The documents must show the program as it is: the README's picture of a
// run in progress is compared with every drawing of a 30-generation run, and
// the pauses and the terminal size that the README, the manual page and the
// downloads' README for players state with the speed scale and the program's
// own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "life/life_grid.h"
#include "life/speed.h"
#include "program_text.h"
#include "running_program.h"

namespace life::test {
namespace {

using Screen = std::vector<std::string>;

// Lines with their trailing spaces cut and the blank lines above and below
// the cells dropped, as the README shows a board.
Screen as_captured(const std::string& text) {
  Screen lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty() || !lines.empty()) {
      lines.push_back(line);
    }
  }
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  return lines;
}

// The fenced block after the README's "screen capture" marker.
Screen readme_capture() {
  std::ifstream readme(LIFE_README);
  std::string line;
  while (std::getline(readme, line) && line != "<!-- screen capture -->") {
  }
  std::getline(readme, line);  // the opening fence
  std::string block;
  while (std::getline(readme, line) && line.rfind("```", 0) != 0) {
    block += line + "\n";
  }
  return as_captured(block);
}

TEST(Readme, ShowsABoardTheProgramDraws) {
  const Screen capture = readme_capture();
  ASSERT_FALSE(capture.empty()) << "no screen capture found in " << LIFE_README;

  RunningProgram life;
  life.type("30 1\n");
  life.close_input();
  ASSERT_TRUE(life.wait_for_end(milliseconds(30000)).has_value());
  const std::string& clear = CLEAR_TEXT;
  const std::string& output = life.output();
  std::vector<Screen> drawings;
  for (std::size_t at = output.find(clear); at != std::string::npos;) {
    const std::size_t next = output.find(clear, at + clear.size());
    const std::size_t end = next == std::string::npos ? output.size() : next;
    drawings.push_back(as_captured(output.substr(at + clear.size(), end - at - clear.size())));
    at = next;
  }
  ASSERT_EQ(drawings.size(), 31U);
  bool found = false;
  for (const Screen& drawing : drawings) {
    found = found || drawing == capture;
  }
  EXPECT_TRUE(found) << "the README's screen capture is no board of the run";
}

// A document's text with every run of white space, line ends included, one space.
std::string flowing_text(const char* path) {
  std::ifstream file(path);
  std::string text;
  for (std::string word; file >> word;) {
    text += word + " ";
  }
  return text;
}

TEST(Docs, StateThePausesThatTheProgramKeeps) {
  for (const char* document : {LIFE_README, LIFE_MANUAL, LIFE_PLAYERS_README}) {
    const std::string text = flowing_text(document);
    // Every "speed N waits M ms", at the start of a sentence or within one.
    std::map<int, Tick> pauses;
    for (std::size_t at = text.find("peed "); at != std::string::npos;
         at = text.find("peed ", at + 1)) {
      std::istringstream words(text.substr(at + 5, 30));
      int speed = 0;
      std::string waits;
      Tick pause = 0;
      std::string unit;
      if (words >> speed >> waits >> pause >> unit && waits == "waits" &&
          unit.rfind("ms", 0) == 0) {
        pauses[speed] = pause;
      }
    }
    for (const int speed : {1, 5, 10, 20}) {
      EXPECT_TRUE(pauses.count(speed) == 1)
          << document << " should state speed " << speed << "'s pause";
    }
    for (const auto& [speed, pause] : pauses) {
      EXPECT_EQ(generation_pause(static_cast<float>(speed)), pause)
          << document << " states the pause of speed " << speed;
    }
  }
}

// A whole run's screen: the board and the empty line below it, a line for
// each question, and one more for the invalid-speed message when the speed
// is typed on a line of its own; typed on the count's line, the message
// follows the speed question on its line instead.
TEST(Docs, StateTheTerminalThatAWholeRunNeeds) {
  const int lines = GRID_ROWS + 1 + 2 + 1;
  const std::size_t columns =
      std::max(LifeGrid::LINE_LENGTH - 1, SPEED_PROMPT_TEXT.size() + INVALID_SPEED_TEXT.size());
  for (const char* document : {LIFE_README, LIFE_MANUAL, LIFE_PLAYERS_README}) {
    const std::string text = flowing_text(document);
    const std::size_t at = text.find("terminal of at least ");
    ASSERT_NE(at, std::string::npos) << document << " should state the terminal a run needs";
    std::istringstream words(text.substr(at + 21, 40));
    std::size_t stated_columns = 0;
    int stated_lines = 0;
    std::string word;  // "columns", then "and"
    words >> stated_columns >> word >> word >> stated_lines;
    EXPECT_EQ(stated_columns, columns) << document << " states the columns a run needs";
    EXPECT_EQ(stated_lines, lines) << document << " states the lines a run needs";
  }
}

}  // namespace
}  // namespace life::test
