// A console and a clock under a test's control. Answers arrive a line at a
// time, as a terminal delivers them, and everything the game shows, reads and
// waits for is kept in order in one transcript.
#pragma once

#include <algorithm>
#include <cstddef>
#include <istream>
#include <limits>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "life/console.h"
#include "life/tick_clock.h"

namespace life::test {

// One thing that happened in a run, in the order it happened.
struct Event {
  enum class Kind { Text, Board, Wait, Typed, EndOfInput, EndOfRun };
  Kind kind;
  std::string text;  // what was written, drawn or taken from the input
  Tick length = 0;   // of a wait
};

class Transcript {
 public:
  void text(std::string_view text) { events_.push_back({Event::Kind::Text, std::string(text)}); }
  void board(std::string_view board) {
    events_.push_back({Event::Kind::Board, std::string(board)});
  }
  void wait(Tick length) { events_.push_back({Event::Kind::Wait, {}, length}); }
  void typed(std::string_view line) { events_.push_back({Event::Kind::Typed, std::string(line)}); }
  void end_of_input() { events_.push_back({Event::Kind::EndOfInput, {}}); }
  void end_of_run() { events_.push_back({Event::Kind::EndOfRun, {}}); }

  [[nodiscard]] const std::vector<Event>& events() const { return events_; }

  // The run as one string: text as written, "[board N]" for a drawing of N
  // live cells, "[wait N]" for a pause of N ticks, "<...>" for each line the
  // game took from the input (a line end shown as \n), "<end>" where it ran
  // out, "[end of run]" where the console was told that the run is over.
  [[nodiscard]] std::string str() const {
    std::string shown;
    for (const Event& event : events_) {
      switch (event.kind) {
        case Event::Kind::Text:
          shown += event.text;
          break;
        case Event::Kind::Board:
          shown += "[board " +
                   std::to_string(std::count(event.text.begin(), event.text.end(), '#')) + "]";
          break;
        case Event::Kind::Wait:
          shown += "[wait " + std::to_string(event.length) + "]";
          break;
        case Event::Kind::Typed:
          shown += '<';
          for (const char c : event.text) {
            shown += c == '\n' ? std::string("\\n") : std::string(1, c);
          }
          shown += '>';
          break;
        case Event::Kind::EndOfInput:
          shown += "<end>";
          break;
        case Event::Kind::EndOfRun:
          shown += "[end of run]";
          break;
      }
    }
    return shown;
  }

 private:
  std::vector<Event> events_;
};

// Input handed over one line per request, each hand-over noted in the transcript.
class TypedInput final : public std::streambuf {
 public:
  TypedInput(std::string_view typed, Transcript& transcript) : transcript_(transcript) {
    while (!typed.empty()) {
      const std::size_t end = std::min(typed.find('\n'), typed.size() - 1) + 1;
      lines_.emplace_back(typed.substr(0, end));
      typed.remove_prefix(end);
    }
  }

 protected:
  int_type underflow() override {
    if (next_ == lines_.size()) {
      transcript_.end_of_input();
      return traits_type::eof();
    }
    std::string& line = lines_[next_++];
    transcript_.typed(line);
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(line.front());
  }

 private:
  Transcript& transcript_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Thrown to cut short a run that would draw more boards than a test wants.
struct RunCutShort {};

class FakeConsole final : public Console {
 public:
  FakeConsole(std::string_view typed, Transcript& transcript)
      : transcript_(transcript), typed_(typed, transcript), input_(&typed_) {}

  void write(std::string_view text) override { transcript_.text(text); }
  void show_board(std::string_view board) override {
    if (boards_shown_ == board_limit_) {
      throw RunCutShort{};
    }
    ++boards_shown_;
    transcript_.board(board);
  }
  std::istream& input() override { return input_; }
  void end_run() override { transcript_.end_of_run(); }

  // Ends the run, by throwing RunCutShort, when it tries to draw one more.
  void cut_short_after(std::size_t boards) { board_limit_ = boards; }

 private:
  Transcript& transcript_;
  TypedInput typed_;
  std::istream input_;
  std::size_t boards_shown_ = 0;
  std::size_t board_limit_ = std::numeric_limits<std::size_t>::max();
};

// Time that moves only when the game waits, and exactly as far as it asks.
class VirtualClock final : public TickClock {
 public:
  explicit VirtualClock(Transcript& transcript) : transcript_(transcript) {}

  Tick now() override { return time_; }
  void wait(Tick length) override {
    transcript_.wait(length);
    time_ += length;
  }

 private:
  Transcript& transcript_;
  Tick time_ = 0;
};

}  // namespace life::test
