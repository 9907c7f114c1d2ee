// Any bytes typed into a whole run on the virtual clock. Whatever they are,
// the run must say and draw what the rules give for the answers in them,
// read here by the rules rather than by the stream, wait only as long as
// allowed, and end.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "life/game.h"
#include "life/life_grid.h"
#include "life/speed.h"
#include "program_text.h"

namespace {

using life::test::Event;

// Longer runs are cut short here: every generation is alike to the checks.
constexpr std::size_t MOST_GENERATIONS = 40;

[[noreturn]] void fail(const char* what, const std::string& typed) {
  std::fprintf(stderr, "%s, for %zu bytes typed\n", what, typed.size());
  std::abort();
}

// What the rules say the run must do with the answers typed.
struct Expected {
  std::size_t generations = 0;
  bool invalid_speed = true;
  life::Tick pause = life::default_generation_pause();
};

// The answers read from the typed bytes as a console stream reads an int
// and then a float in the classic locale, written out here from the rules
// rather than through the stream, so that a run can be held to them.
class Answers {
 public:
  explicit Answers(const std::string& typed) : typed_(typed) {}

  // A count with an optional sign and at least one digit, that fits an int;
  // else nothing, and no speed can be read after it.
  std::optional<long long> count() {
    skip_space();
    std::string number = sign();
    number += digits();
    if (number.find_first_of("0123456789") == std::string::npos) {
      return std::nullopt;
    }
    errno = 0;
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    const bool fits = errno != ERANGE && value >= std::numeric_limits<int>::min() &&
                      value <= std::numeric_limits<int>::max();
    return fits ? std::optional<long long>(value) : std::nullopt;
  }

  // A speed: an optional sign, digits with at most one point, then an
  // optional exponent, e or E once a digit has come, with an optional sign
  // and digits. What was taken must be a whole number: an exponent mark
  // without digits, or a point without any, spoils it. A number too large
  // for a float is no speed.
  std::optional<float> speed() {
    skip_space();
    std::string number = sign();
    number += digits();
    if (next_is(".")) {
      number += typed_[at_++];
      number += digits();
    }
    if (number.find_first_of("0123456789") != std::string::npos && next_is("eE")) {
      number += typed_[at_++];
      if (next_is("+-")) {
        number += typed_[at_++];
      }
      number += digits();
    }
    char* end = nullptr;
    const float value = std::strtof(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || std::isinf(value)) {
      return std::nullopt;
    }
    return value;
  }

 private:
  [[nodiscard]] bool next_is(const char* characters) const {
    return at_ < typed_.size() && typed_[at_] != '\0' &&
           std::strchr(characters, typed_[at_]) != nullptr;
  }
  void skip_space() {
    while (next_is(" \t\n\v\f\r")) {
      ++at_;
    }
  }
  std::string sign() { return next_is("+-") ? std::string(1, typed_[at_++]) : std::string(); }
  std::string digits() {
    const std::size_t start = at_;
    while (next_is("0123456789")) {
      ++at_;
    }
    return typed_.substr(start, at_ - start);
  }

  const std::string& typed_;
  std::size_t at_ = 0;
};

Expected expect_from(const std::string& typed) {
  Answers answers(typed);
  Expected expected;
  const std::optional<long long> count = answers.count();
  if (!count) {
    return expected;
  }
  expected.generations = *count > 0 ? static_cast<std::size_t>(*count) : 0;
  if (const std::optional<float> speed = answers.speed(); speed && *speed >= 1 && *speed <= 20) {
    expected.invalid_speed = false;
    expected.pause = *life::generation_pause(*speed);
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
    asked =
        asked || (event.kind == Event::Kind::Text && event.text == life::test::SPEED_PROMPT_TEXT);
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

  life::test::Transcript transcript;
  life::test::FakeConsole console(typed, transcript);
  life::test::VirtualClock clock(transcript);
  console.cut_short_after(MOST_GENERATIONS + 1);
  bool cut_short = false;
  try {
    if (life::run_game(console, clock) != 0) {
      fail("the run ended with a status other than 0", typed);
    }
  } catch (const life::test::RunCutShort&) {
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
  if (!is_text(next(), life::test::WELCOME_TEXT) || !is_wait(next(), life::WELCOME_PAUSE)) {
    fail("the run did not open with the welcome and its pause", typed);
  }
  const Event& first_board = next();
  if (first_board.kind != Event::Kind::Board || first_board.text != start_board()) {
    fail("the starting board was not drawn", typed);
  }
  if (!is_text(next(), life::test::COUNT_PROMPT_TEXT) ||
      !is_text(next(), life::test::SPEED_PROMPT_TEXT)) {
    fail("the prompts did not follow in order", typed);
  }
  if (expected.invalid_speed && (!is_text(next(), life::test::INVALID_SPEED_TEXT) ||
                                 !is_wait(next(), life::INVALID_SPEED_PAUSE))) {
    fail("an invalid speed was not reported with its pause", typed);
  }
  std::size_t generations = 0;
  while (at < events.size() && events[at].kind != Event::Kind::EndOfRun) {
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
  if (!cut_short && (at + 1 != events.size() || events[at].kind != Event::Kind::EndOfRun)) {
    fail("the console was not told, after the last drawing, that the run is over", typed);
  }
  return 0;
}
