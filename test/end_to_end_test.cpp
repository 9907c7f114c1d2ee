// The built program, run through pipes as a player's terminal would run it:
// its whole output byte for byte, prompts seen before any answer is sent,
// and the real pauses, timed with generous bounds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "program_text.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The command that starts the program: LIFE_COMMAND (words split at spaces,
// so an emulator can come first) or the program this build made.
std::vector<std::string> program_command() {
  const char* command = std::getenv("LIFE_COMMAND");
  std::istringstream words(command != nullptr ? command : LIFE_PROGRAM);
  std::vector<std::string> argv;
  for (std::string word; words >> word;) {
    argv.push_back(word);
  }
  return argv;
}

// A Windows build's line ends are read as plain line ends.
bool reads_windows_line_ends() { return std::getenv("LIFE_CRLF") != nullptr; }

class RunningProgram {
 public:
  RunningProgram() {
    int to_child[2];
    int from_child[2];
    EXPECT_EQ(pipe2(to_child, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(from_child, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
    std::vector<std::string> words = program_command();
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    started_ = Clock::now();
    EXPECT_EQ(posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0)
        << "could not start " << words[0];
    posix_spawn_file_actions_destroy(&actions);
    close(to_child[0]);
    close(from_child[1]);
    input_ = to_child[1];
    output_ = from_child[0];
  }

  ~RunningProgram() {
    close_input();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(output_);
  }

  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  void type(std::string_view text) {
    ASSERT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  void close_input() {
    if (input_ >= 0) {
      close(input_);
      input_ = -1;
    }
  }

  // Reads output until `text` appears after `from`; false if it has not within `limit`.
  bool wait_for(std::string_view text, milliseconds limit, std::size_t from = 0) {
    const auto deadline = Clock::now() + limit;
    while (text_.find(text, from) == std::string::npos) {
      if (!read_some(deadline)) {
        return false;
      }
    }
    return true;
  }

  // Reads to the end of the output and returns the exit status, or -1 if the
  // program has not ended within `limit`.
  int wait_for_exit(milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (read_some(deadline)) {
    }
    if (Clock::now() >= deadline) {
      return -1;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  [[nodiscard]] const std::string& output() const { return text_; }

  // Milliseconds from the start to the arrival of the byte at `offset`.
  [[nodiscard]] long arrival(std::size_t offset) const {
    for (const auto& [end, when] : arrivals_) {
      if (offset < end) {
        return static_cast<long>(std::chrono::duration_cast<milliseconds>(when - started_).count());
      }
    }
    return -1;
  }

 private:
  // One read of whatever output is there; false at its end or past the deadline.
  bool read_some(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return false;
    }
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      return false;
    }
    char chunk[4096];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got <= 0) {
      return false;
    }
    for (ssize_t i = 0; i < got; ++i) {
      const bool line_end_follows = i + 1 < got && chunk[i + 1] == '\n';
      if (!(reads_windows_line_ends() && chunk[i] == '\r' && line_end_follows)) {
        text_ += chunk[i];
      }
    }
    arrivals_.emplace_back(text_.size(), Clock::now());
    return true;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  Clock::time_point started_;
  std::string text_;
  std::vector<std::pair<std::size_t, Clock::time_point>> arrivals_;
};

const std::string& WELCOME = life::testing::WELCOME_TEXT;
const std::string CLEAR = "\x1b[H\x1b[2J";
const std::string& COUNT_PROMPT = life::testing::COUNT_PROMPT_TEXT;
const std::string& SPEED_PROMPT = life::testing::SPEED_PROMPT_TEXT;
const std::string& INVALID = life::testing::INVALID_SPEED_TEXT;
constexpr milliseconds PATIENCE{20000};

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

TEST(EndToEnd, PlaysAWholeRunPromptByPrompt) {
  RunningProgram life;
  ASSERT_TRUE(life.wait_for(COUNT_PROMPT, PATIENCE)) << "no count prompt; saw:\n" << life.output();
  EXPECT_EQ(life.output(), WELCOME + CLEAR + START + COUNT_PROMPT);
  const long welcome_pause = life.arrival(WELCOME.size()) - life.arrival(0);
  EXPECT_GE(welcome_pause, 2900) << "the welcome should stay for 3 seconds";
  EXPECT_LE(welcome_pause, 10000) << "the welcome should stay for 3 seconds";

  life.type("1\n");
  ASSERT_TRUE(life.wait_for(SPEED_PROMPT, PATIENCE)) << "no speed prompt; saw:\n" << life.output();
  life.type("1\n");
  EXPECT_EQ(life.wait_for_exit(PATIENCE), 0);
  EXPECT_EQ(life.output(),
            WELCOME + CLEAR + START + COUNT_PROMPT + SPEED_PROMPT + CLEAR + FIRST_GENERATION);
}

TEST(EndToEnd, ShowsTheInvalidSpeedMessageThroughItsPause) {
  RunningProgram life;
  life.type("1 99\n");
  life.close_input();
  ASSERT_TRUE(life.wait_for(INVALID, PATIENCE)) << "no message; saw:\n" << life.output();
  const std::size_t message_end = life.output().find(INVALID) + INVALID.size();
  EXPECT_EQ(life.output().size(), message_end) << "the message should stand alone for a while";
  EXPECT_EQ(life.wait_for_exit(PATIENCE), 0);
  EXPECT_EQ(life.output(), WELCOME + CLEAR + START + COUNT_PROMPT + SPEED_PROMPT + INVALID + CLEAR +
                               FIRST_GENERATION);
  // The message's own 1000 ticks, then the generation's 101.
  const long shown_for = life.arrival(message_end) - life.arrival(message_end - 1);
  EXPECT_GE(shown_for, 1000);
  EXPECT_LE(shown_for, 10000);
}

TEST(EndToEnd, EndsQuietlyWhenInputRunsOut) {
  RunningProgram life;
  life.close_input();
  EXPECT_EQ(life.wait_for_exit(PATIENCE), 0);
  EXPECT_EQ(life.output(), WELCOME + CLEAR + START + COUNT_PROMPT + SPEED_PROMPT + INVALID);
}

}  // namespace
