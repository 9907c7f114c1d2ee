// The console of the web page: the program runs in a Web Worker, each piece
// it writes goes to the page's terminal as one message, each board as one of
// its own, and its answers are the lines the page sends as the player types
// them.
#pragma once

#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

#include "life/console.h"

namespace life {

class WebConsole final : public Console {
 public:
  WebConsole() = default;
  WebConsole(const WebConsole&) = delete;
  WebConsole& operator=(const WebConsole&) = delete;

  void write(std::string_view text) override;
  void show_board(std::string_view board) override;
  std::istream& input() override { return input_; }
  // Tells the page, so that it can offer another run.
  void end_run() override;

 private:
  // The page's lines, each waited for without blocking the worker: the
  // program is suspended until the page sends the next one.
  class TypedLines final : public std::streambuf {
   protected:
    int_type underflow() override;

   private:
    std::string line_;
  };

  TypedLines lines_;
  std::istream input_{&lines_};
};

}  // namespace life
