// The built program run as a child, with its input and output on pipes,
// files or a pseudo-terminal that a test drives: typing, reading with time
// limits, interrupting, and collecting how it ended.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace life::test {

using std::chrono::milliseconds;

// What to run, and where its standard streams go. An empty program is
// LIFE_PROGRAM or else the one this build made; an empty file name means a
// pipe to the test, or with `terminal`, both streams on one pseudo-terminal
// in raw mode (no echo, no line-end conversion), as a terminal that shows
// every byte as it comes.
struct Plumbing {
  std::string input_file{};
  std::string output_file{};
  std::string program{};
  bool terminal = false;
};

struct Ending {
  bool exited = false;       // else ended by a signal
  int status = -1;           // the exit status, or the signal
  long peak_memory_kib = 0;  // as last seen while it ran
  double cpu_seconds = 0;    // user and system time together
  long writes = -1;          // write calls the program made, where the system counts them
};

class RunningProgram {
 public:
  explicit RunningProgram(const Plumbing& plumbing = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  void type(std::string_view text);
  void close_input();
  // The reader goes away, as a pager quitting would.
  void close_output();
  // Sends an interrupt, if the program is still running.
  void interrupt();

  // Reads output until `text` has appeared `times` times; false if it has not within `limit`.
  bool wait_for(std::string_view text, milliseconds limit, std::size_t times = 1);
  // Reads the rest of the output and waits for the end, at most `limit`;
  // once the end is seen, it is given again at once.
  std::optional<Ending> wait_for_end(milliseconds limit);

  [[nodiscard]] const std::string& output() const { return text_; }
  // Milliseconds from the start to the arrival of the byte at `offset`.
  [[nodiscard]] double arrival(std::size_t offset) const;
  // How the program and this reader had been scheduled when the byte at
  // `offset` arrived, in milliseconds: how long, since it started, the
  // program's main thread had been running or ready to run, which a busy
  // wait is throughout, however loaded the machine, and ready to run but
  // kept from a processor, by which a loaded machine makes an output late;
  // and how long this reader was so kept while the byte was there to read,
  // by which it makes the arrival late. Each -1 where the system does not
  // count them (/proc/PID/schedstat).
  struct Scheduling {
    double runnable = -1;
    double program_waiting = -1;
    double reader_late = -1;
  };
  [[nodiscard]] Scheduling scheduling_at(std::size_t offset) const;
  // The arrival of each time `text` appears in the output, in order.
  [[nodiscard]] std::vector<double> arrivals_of(std::string_view text) const;

 private:
  bool read_some(std::chrono::steady_clock::time_point deadline);
  void append_output(std::string_view bytes);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  long peak_memory_kib_ = 0;
  std::optional<Ending> ending_;
  std::chrono::steady_clock::time_point started_;
  std::string text_;
  bool carriage_return_pending_ = false;
  // This reader's time kept from a processor (schedstat) when it last read
  // or began to wait for output.
  double reader_waited_ = -1;
  // Each read: the output's length after it, when it came, and the
  // program's and the reader's times in the scheduler then.
  struct Arrival {
    std::size_t end;
    std::chrono::steady_clock::time_point when;
    Scheduling scheduling;
  };
  [[nodiscard]] const Arrival* arrival_of(std::size_t offset) const;
  std::vector<Arrival> arrivals_;
};

}  // namespace life::test
