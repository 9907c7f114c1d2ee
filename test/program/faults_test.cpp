// The real program against what can go wrong around it: output that cannot
// be written or is no longer read, an interrupt at every phase, and answers
// of twenty million digits, each of which must end the run cleanly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "program_text.h"
#include "running_program.h"

namespace life::test {
namespace {

constexpr milliseconds PATIENCE{20000};

// A file of input for the program, removed when done with.
class InputFile {
 public:
  explicit InputFile(const std::string& contents) {
    std::string name = (std::filesystem::temp_directory_path() / "life-input-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) {
      throw std::runtime_error("could not make a file in " + name);
    }
    close(fd);
    path_ = name;
    std::ofstream(path_, std::ios::binary) << contents;
  }
  ~InputFile() { std::remove(path_.c_str()); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(Faults, EndsWhenNoOutputCanBeWritten) {
  InputFile answers("2 1\n");
  RunningProgram life({.input_file = answers.path(), .output_file = "/dev/full"});
  const std::optional<Ending> ending = life.wait_for_end(PATIENCE);
  ASSERT_TRUE(ending.has_value()) << "the run did not end";
  EXPECT_TRUE(ending->exited && ending->status == 0) << "the run should end with status 0";
  // The harness leaves a program it has collected alone: no signal, no wait
  // for some other child, the same ending again.
  life.interrupt();
  const std::optional<Ending> again = life.wait_for_end(milliseconds(0));
  ASSERT_TRUE(again.has_value()) << "the ending should be given again";
  EXPECT_TRUE(again->exited && again->status == 0);
}

TEST(Faults, EndsWhenItsReaderGoesAway) {
  RunningProgram life;
  life.type("1000000 1\n");
  ASSERT_TRUE(life.wait_for(CLEAR_TEXT, PATIENCE, 3)) << "no generations drawn";
  life.close_output();
  const std::optional<Ending> ending = life.wait_for_end(PATIENCE);
  ASSERT_TRUE(ending.has_value()) << "the run went on with no one to read it";
  // Ended by the broken pipe, as other Unix tools are.
  EXPECT_FALSE(ending->exited);
  EXPECT_EQ(ending->status, SIGPIPE);
}

// Each phase of a run, reached by typing `typed` and seeing `shown`.
struct Phase {
  const char* name;
  const char* typed;
  std::string shown;
  std::size_t times;
};

void PrintTo(const Phase& phase, std::ostream* out) { *out << phase.name; }

class InterruptedRun : public ::testing::TestWithParam<Phase> {};

TEST_P(InterruptedRun, EndsAtOnce) {
  const Phase& phase = GetParam();
  RunningProgram life;
  life.type(phase.typed);
  ASSERT_TRUE(life.wait_for(phase.shown, PATIENCE, phase.times)) << "saw:\n" << life.output();
  life.interrupt();
  const std::optional<Ending> ending = life.wait_for_end(milliseconds(1000));
  ASSERT_TRUE(ending.has_value()) << "still running a second after the interrupt";
  EXPECT_FALSE(ending->exited);
  EXPECT_EQ(ending->status, SIGINT);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPhase, InterruptedRun,
    ::testing::Values(Phase{"WelcomePause", "", WELCOME_TEXT, 1},
                      Phase{"CountPrompt", "", COUNT_PROMPT_TEXT, 1},
                      Phase{"SpeedPrompt", "5\n", SPEED_PROMPT_TEXT, 1},
                      Phase{"InvalidSpeedPause", "5 99\n", INVALID_SPEED_TEXT, 1},
                      Phase{"Generations", "1000000 20\n", CLEAR_TEXT, 3}),
    [](const ::testing::TestParamInfo<Phase>& param) { return std::string(param.param.name); });

// Answers of twenty million digits at either prompt are read in full and
// end the run as their value says, within the tests' patience.
TEST(Faults, ReadsAnswersOfTwentyMillionDigits) {
  const std::string zeros(20'000'000, '0');
  struct Case {
    const char* name;
    std::string typed;
    std::string after_questions;
  };
  const Case cases[] = {
      {"a count out of range", "1" + zeros + " 5\n", INVALID_SPEED_TEXT},
      // 1 followed by twenty million zeros, times ten to the minus twenty
      // million: speed 1, one generation.
      {"a speed of 1", "1 1" + zeros + "e-20000000\n", CLEAR_TEXT},
  };
  for (const Case& c : cases) {
    InputFile answers(c.typed);
    RunningProgram life({.input_file = answers.path()});
    const std::optional<Ending> ending = life.wait_for_end(PATIENCE);
    ASSERT_TRUE(ending.has_value()) << "the run did not end with " << c.name;
    EXPECT_TRUE(ending->exited && ending->status == 0) << "with " << c.name;
    const std::string& output = life.output();
    const std::size_t questions_end = output.find(SPEED_PROMPT_TEXT) + SPEED_PROMPT_TEXT.size();
    EXPECT_EQ(output.substr(questions_end, c.after_questions.size()), c.after_questions)
        << "with " << c.name;
  }
}

}  // namespace
}  // namespace life::test
