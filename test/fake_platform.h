// A console and a clock under a test's control. Answers arrive a line at a
// time, as a terminal delivers them, and everything the game shows, reads and
// waits for is kept in order in one transcript.
#pragma once

#include <algorithm>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "life/console.h"
#include "life/tick_clock.h"

namespace life::testing {

// The run as one string: text as written, "[board N]" for a drawing of N live
// cells, "[wait N]" for a pause of N ticks, "<...>" for each line the game took
// from the input (a line end shown as \n), and "<end>" where input ran out.
class Transcript {
 public:
  void text(std::string_view text) { log_ += text; }
  void board(std::string_view board) {
    log_ += "[board " + std::to_string(std::count(board.begin(), board.end(), '#')) + "]";
  }
  void wait(Tick length) { log_ += "[wait " + std::to_string(length) + "]"; }
  void typed(std::string_view line) {
    log_ += '<';
    for (const char c : line) {
      log_ += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    log_ += '>';
  }
  void end_of_input() { log_ += "<end>"; }
  [[nodiscard]] const std::string& str() const { return log_; }

 private:
  std::string log_;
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

class FakeConsole final : public Console {
 public:
  FakeConsole(std::string_view typed, Transcript& transcript)
      : transcript_(transcript), typed_(typed, transcript), input_(&typed_) {}

  void write(std::string_view text) override { transcript_.text(text); }
  void show_board(std::string_view board) override {
    transcript_.board(board);
    boards_.emplace_back(board);
  }
  std::istream& input() override { return input_; }

  [[nodiscard]] const std::vector<std::string>& boards() const { return boards_; }

 private:
  Transcript& transcript_;
  TypedInput typed_;
  std::istream input_;
  std::vector<std::string> boards_;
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

}  // namespace life::testing
