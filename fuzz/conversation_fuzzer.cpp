// Any bytes typed into a whole run on the virtual clock. Whatever they are,
// the run must say and draw what the rules give for the answers the stream
// would read from them, wait only as long as allowed, and end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "life/game.h"
#include "life/life_grid.h"
#include "life/speed.h"
#include "program_text.h"

namespace {

using life::testing::Event;

// Longer runs are cut short here: every generation is alike to the checks.
constexpr std::size_t MOST_GENERATIONS = 40;

[[noreturn]] void fail(const char* what, const std::string& typed) {
  std::fprintf(stderr, "%s, for %zu bytes typed\n", what, typed.size());
  std::abort();
}

// What the rules say the run must do, from the stream's own reading.
struct Expected {
  std::size_t generations = 0;
  bool invalid_speed = true;
  life::Tick pause = life::default_generation_pause();
};

Expected expect_from(const std::string& typed) {
  std::istringstream in(typed);
  Expected expected;
  int count = 0;
  if (in >> count && count > 0) {
    expected.generations = static_cast<std::size_t>(count);
  }
  float speed = 0;
  if (in >> speed) {
    if (const std::optional<life::Tick> pause = life::generation_pause(speed)) {
      expected.invalid_speed = false;
      expected.pause = *pause;
    }
  }
  return expected;
}

std::string start_board() {
  life::LifeGrid grid;
  grid.set_start();
  const life::LifeGrid::Text text = grid.render();
  return {text.begin(), text.end()};
}

bool is_input(const Event& event) {
  return event.kind == Event::Kind::Typed || event.kind == Event::Kind::EndOfInput;
}

// The events the player sees or waits through, without the input taken.
std::vector<Event> shown(const std::vector<Event>& events) {
  std::vector<Event> kept;
  for (const Event& event : events) {
    if (!is_input(event)) {
      kept.push_back(event);
    }
  }
  return kept;
}

// True if anything was read once the speed prompt had been answered.
bool input_taken_after_the_questions(const std::vector<Event>& events) {
  bool asked = false;
  bool answered = false;
  for (const Event& event : events) {
    if (answered && is_input(event)) {
      return true;
    }
    answered = answered || (asked && !is_input(event));
    asked = asked ||
            (event.kind == Event::Kind::Text && event.text == life::testing::SPEED_PROMPT_TEXT);
  }
  return false;
}

bool is_text(const Event& event, const std::string& text) {
  return event.kind == Event::Kind::Text && event.text == text;
}

bool is_wait(const Event& event, life::Tick length) {
  return event.kind == Event::Kind::Wait && event.length == length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const Expected expected = expect_from(typed);

  life::testing::Transcript transcript;
  life::testing::FakeConsole console(typed, transcript);
  life::testing::VirtualClock clock(transcript);
  console.cut_short_after(MOST_GENERATIONS + 1);
  bool cut_short = false;
  try {
    if (life::run_game(console, clock) != 0) {
      fail("the run ended with a status other than 0", typed);
    }
  } catch (const life::testing::RunCutShort&) {
    cut_short = true;
  }
  if (cut_short != (expected.generations > MOST_GENERATIONS)) {
    fail("the run drew a different number of generations", typed);
  }

  if (input_taken_after_the_questions(transcript.events())) {
    fail("input was taken after the speed was dealt with", typed);
  }
  const std::vector<Event> events = shown(transcript.events());
  std::size_t at = 0;
  const auto next = [&]() -> const Event& {
    if (at == events.size()) {
      fail("the run ended early", typed);
    }
    return events[at++];
  };
  if (!is_text(next(), life::testing::WELCOME_TEXT) || !is_wait(next(), life::WELCOME_PAUSE)) {
    fail("the run did not open with the welcome and its pause", typed);
  }
  const Event& first_board = next();
  if (first_board.kind != Event::Kind::Board || first_board.text != start_board()) {
    fail("the starting board was not drawn", typed);
  }
  if (!is_text(next(), life::testing::COUNT_PROMPT_TEXT) ||
      !is_text(next(), life::testing::SPEED_PROMPT_TEXT)) {
    fail("the prompts did not follow in order", typed);
  }
  if (expected.invalid_speed && (!is_text(next(), life::testing::INVALID_SPEED_TEXT) ||
                                 !is_wait(next(), life::INVALID_SPEED_PAUSE))) {
    fail("an invalid speed was not reported with its pause", typed);
  }
  if (expected.pause < 10 || expected.pause > 201) {
    fail("a generation pause is outside the speed scale", typed);
  }
  std::size_t generations = 0;
  while (at < events.size()) {
    if (!is_wait(next(), expected.pause)) {
      fail("a generation did not wait as long as the speed gives", typed);
    }
    if (cut_short && at == events.size()) {
      break;  // the pause of the generation whose drawing was cut short
    }
    if (next().kind != Event::Kind::Board) {
      fail("a generation's pause was not followed by its drawing", typed);
    }
    ++generations;
  }
  const std::size_t expected_generations = std::min(expected.generations, MOST_GENERATIONS);
  if (generations != expected_generations) {
    fail("the run drew a different number of generations", typed);
  }
  return 0;
}
