// Spawning and driving the program under test. LIFE_PROGRAM, when set, is the
// program to run instead of the built one, and LIFE_EMULATOR the words of an
// emulator to run it under (such as wine). LIFE_CRLF requires Windows line
// ends: each \r\n is read as a plain line end, and a line end without its
// \r shows in the output as "<LF without CR>", so that no expected text
// matches it.
#include "running_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "process_memory.h"

extern char** environ;

namespace life::test {

namespace {

using Clock = std::chrono::steady_clock;

// The emulator's words, if any, then the program as one argument, whatever
// its path holds.
std::vector<std::string> program_command(const std::string& given) {
  std::vector<std::string> argv;
  if (const char* emulator = std::getenv("LIFE_EMULATOR")) {
    std::istringstream words(emulator);
    for (std::string word; words >> word;) {
      argv.push_back(word);
    }
  }
  const char* from_environment = std::getenv("LIFE_PROGRAM");
  if (!given.empty()) {
    argv.push_back(given);
  } else {
    argv.emplace_back(from_environment != nullptr ? from_environment : LIFE_PROGRAM);
  }
  return argv;
}

double seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

bool reads_windows_line_ends() { return std::getenv("LIFE_CRLF") != nullptr; }

// A new pipe between the test and the child's stream `fd`: the test's end is
// returned, the child's is added to `child_ends` for the test to close once
// the child has its copy.
int pipe_for(posix_spawn_file_actions_t& actions, int fd, bool child_reads,
             std::vector<int>& child_ends) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipe");
  }
  const int child_end = child_reads ? ends[0] : ends[1];
  posix_spawn_file_actions_adddup2(&actions, child_end, fd);
  child_ends.push_back(child_end);
  return child_reads ? ends[1] : ends[0];
}

// A new pseudo-terminal in raw mode, its controller returned; the child opens
// the terminal as both its input and its output.
int terminal_for(posix_spawn_file_actions_t& actions) {
  const int controller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const std::string name = ptsname(controller);
  const int terminal = open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios mode{};
  if (terminal < 0 || tcgetattr(terminal, &mode) != 0) {
    throw std::runtime_error("cannot open " + name);
  }
  cfmakeraw(&mode);
  tcsetattr(terminal, TCSANOW, &mode);
  close(terminal);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, name.c_str(), O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
  return controller;
}

// The write calls a process made, while it can still be read: -1 where the
// system does not count them.
long write_calls(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string field; io >> field;) {
    long value = 0;
    io >> value;
    if (field == "syscw:") {
      return value;
    }
  }
  return -1;
}

// The write calls the system makes on an ending process's behalf, which it
// counts as the process's own: with process accounting on, the record of
// the process, written as it ends. Those of a child that writes nothing.
long writes_on_ending() {
  const pid_t child = fork();
  if (child == 0) {
    _exit(0);
  }
  if (child < 0) {
    return -1;
  }
  siginfo_t ended{};
  waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT);
  const long writes = write_calls(child);
  waitpid(child, nullptr, 0);
  return writes;
}

// A thread's times in the scheduler so far, in milliseconds: running, and
// ready to run but waiting for a processor (the first two fields of its
// schedstat, in nanoseconds); -1 each where the system does not count them.
struct Scheduled {
  double running = -1;
  double waiting = -1;
};
Scheduled scheduled(const std::string& schedstat) {
  std::ifstream stat(schedstat);
  double running = 0;
  double waiting = 0;
  if (!(stat >> running >> waiting)) {
    return {};
  }
  return {running / 1e6, waiting / 1e6};
}

}  // namespace

RunningProgram::RunningProgram(const Plumbing& plumbing) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::vector<int> child_ends;
  if (plumbing.terminal) {
    output_ = terminal_for(actions);
    input_ = dup(output_);
  } else {
    if (plumbing.input_file.empty()) {
      input_ = pipe_for(actions, STDIN_FILENO, true, child_ends);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, plumbing.input_file.c_str(),
                                       O_RDONLY, 0);
    }
    if (plumbing.output_file.empty()) {
      output_ = pipe_for(actions, STDOUT_FILENO, false, child_ends);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, plumbing.output_file.c_str(),
                                       O_WRONLY, 0);
    }
  }
  // The child gets the usual answer to an interrupt or a broken pipe, even
  // where the test runner was started with them ignored.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> words = program_command(plumbing.program);
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  started_ = Clock::now();
  reader_waited_ = scheduled("/proc/thread-self/schedstat").waiting;
  const int failed = posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  for (const int end : child_ends) {
    close(end);
  }
  if (failed != 0) {
    pid_ = -1;
    throw std::runtime_error("could not start " + words[0]);
  }
}

RunningProgram::~RunningProgram() {
  close_input();
  close_output();
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void RunningProgram::type(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(input_, text.data(), text.size());
    if (written <= 0) {
      throw std::runtime_error("could not type into the program");
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void RunningProgram::close_input() {
  if (input_ >= 0) {
    close(input_);
    input_ = -1;
  }
}

void RunningProgram::close_output() {
  if (output_ >= 0) {
    close(output_);
    output_ = -1;
  }
}

// Only a child that is still running: once collected, its pid may be anyone's.
void RunningProgram::interrupt() {
  if (pid_ > 0) {
    kill(pid_, SIGINT);
  }
}

bool RunningProgram::wait_for(std::string_view text, milliseconds limit, std::size_t times) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    std::size_t seen = 0;
    for (std::size_t at = text_.find(text); at != std::string::npos;
         at = text_.find(text, at + text.size())) {
      ++seen;
    }
    if (seen >= times) {
      return true;
    }
    if (!read_some(deadline)) {
      return false;
    }
  }
}

std::optional<Ending> RunningProgram::wait_for_end(milliseconds limit) {
  if (pid_ <= 0) {
    return ending_;  // already collected; never wait for just any child
  }
  const auto deadline = Clock::now() + limit;
  while (output_ >= 0 && read_some(deadline)) {
    peak_memory_kib_ = std::max(peak_memory_kib_, memory_high_water_kib(pid_));
  }
  for (;;) {
    peak_memory_kib_ = std::max(peak_memory_kib_, memory_high_water_kib(pid_));
    // Seen ended but not yet collected, so that its counts can still be read.
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        ended.si_pid == pid_) {
      const long writes = write_calls(pid_);
      const long system_writes = writes_on_ending();
      int status = 0;
      rusage usage{};
      wait4(pid_, &status, 0, &usage);
      pid_ = -1;
      Ending& ending = ending_.emplace();
      ending.writes = writes >= 0 && system_writes >= 0 ? writes - system_writes : -1;
      ending.exited = WIFEXITED(status);
      ending.status = ending.exited ? WEXITSTATUS(status) : WTERMSIG(status);
      ending.peak_memory_kib = peak_memory_kib_;
      ending.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
      return ending;
    }
    if (Clock::now() >= deadline) {
      return std::nullopt;
    }
    usleep(1000);
  }
}

const RunningProgram::Arrival* RunningProgram::arrival_of(std::size_t offset) const {
  const auto found = std::find_if(arrivals_.begin(), arrivals_.end(),
                                  [offset](const Arrival& read) { return offset < read.end; });
  return found == arrivals_.end() ? nullptr : &*found;
}

double RunningProgram::arrival(std::size_t offset) const {
  const Arrival* read = arrival_of(offset);
  return read == nullptr ? -1
                         : std::chrono::duration<double, std::milli>(read->when - started_).count();
}

RunningProgram::Scheduling RunningProgram::scheduling_at(std::size_t offset) const {
  const Arrival* read = arrival_of(offset);
  return read == nullptr ? Scheduling{} : read->scheduling;
}

std::vector<double> RunningProgram::arrivals_of(std::string_view text) const {
  std::vector<double> arrivals;
  for (std::size_t at = text_.find(text); at != std::string::npos;
       at = text_.find(text, at + text.size())) {
    arrivals.push_back(arrival(at));
  }
  return arrivals;
}

// One read of whatever output is there; false at its end or past the deadline.
bool RunningProgram::read_some(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
  if (output_ < 0 || left.count() <= 0) {
    return false;
  }
  // This reader is late for output by the time it was kept from a processor
  // since the output was there to read: since it began to wait for it, or,
  // where it was there already, since the read before.
  pollfd ready{output_, POLLIN, 0};
  const int there = poll(&ready, 1, 0);
  if (there < 0) {
    return false;
  }
  if (there == 0) {
    reader_waited_ = scheduled("/proc/thread-self/schedstat").waiting;
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      return false;
    }
  }
  char chunk[1 << 16];
  const ssize_t got = ::read(output_, chunk, sizeof chunk);
  if (got <= 0) {
    append_output({});  // the end: a \r held back is a bare one
    return false;
  }
  const auto when = Clock::now();
  const Scheduled reader = scheduled("/proc/thread-self/schedstat");
  const Scheduled program =
      pid_ > 0 ? scheduled("/proc/" + std::to_string(pid_) + "/schedstat") : Scheduled{};
  append_output(std::string_view(chunk, static_cast<std::size_t>(got)));
  Scheduling scheduling;
  if (program.running >= 0 && reader.running >= 0) {
    scheduling = {program.running + program.waiting, program.waiting,
                  reader.waiting - reader_waited_};
  }
  reader_waited_ = reader.waiting;
  arrivals_.push_back({text_.size(), when, scheduling});
  return true;
}

// The bytes as they came, or with Windows line ends required: a \r is held
// back until the byte after it shows whether it ends a line.
void RunningProgram::append_output(std::string_view bytes) {
  if (!reads_windows_line_ends()) {
    text_.append(bytes);
    return;
  }
  if (bytes.empty() && carriage_return_pending_) {
    text_ += '\r';
    carriage_return_pending_ = false;
  }
  for (const char byte : bytes) {
    if (carriage_return_pending_) {
      carriage_return_pending_ = false;
      if (byte == '\n') {
        text_ += '\n';
        continue;
      }
      text_ += '\r';
    }
    if (byte == '\r') {
      carriage_return_pending_ = true;
    } else if (byte == '\n') {
      text_ += "<LF without CR>";
    } else {
      text_ += byte;
    }
  }
}

}  // namespace life::test
