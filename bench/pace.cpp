// life_pace: runs the real program for a number of generations at a speed and
// reports how evenly its drawings arrive, against the ticks each pause should
// last, with the program's processor time and peak memory.
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "life/speed.h"
#include "process_memory.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::string_view CLEAR = "\x1b[H\x1b[2J";

struct Run {
  std::vector<Clock::time_point> drawings;
  rusage usage{};
  long peak_memory_kib = 0;
  int status = 0;
};

Run run_program(const char* program, const std::string& answers) {
  int to_child[2];
  int from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, to_child[1]);
  posix_spawn_file_actions_addclose(&actions, from_child[0]);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "life_pace: cannot start %s\n", program);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  close(from_child[1]);
  if (write(to_child[1], answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) {
    std::perror("write");
  }
  close(to_child[1]);

  Run run;
  std::string seen;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = read(from_child[0], chunk, sizeof chunk);
    if (got <= 0) {
      break;
    }
    const auto now = Clock::now();
    const std::size_t from = seen.size() < CLEAR.size() ? 0 : seen.size() - CLEAR.size() + 1;
    seen.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t at = seen.find(CLEAR, from); at != std::string::npos;
         at = seen.find(CLEAR, at + 1)) {
      run.drawings.push_back(now);
      run.peak_memory_kib =
          std::max(run.peak_memory_kib, life::testing::memory_high_water_kib(pid));
    }
    // Only the clear sequences matter; keep the tail that may begin one.
    if (seen.size() > CLEAR.size()) {
      seen.erase(0, seen.size() - CLEAR.size());
    }
  }
  close(from_child[0]);
  wait4(pid, &run.status, 0, &run.usage);
  return run;
}

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double percentile(const std::vector<double>& sorted, double fraction) {
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: life_pace PROGRAM COUNT SPEED\n");
    return 2;
  }
  const char* program = argv[1];
  const int count = std::atoi(argv[2]);
  const float speed = std::strtof(argv[3], nullptr);
  const life::Tick ideal = life::pause_ticks(
      life::is_valid_speed(speed) ? life::delay_for_speed(speed) : life::DEFAULT_DELAY);

  const Run run = run_program(program, std::string(argv[2]) + " " + argv[3] + "\n");
  // Intervals between one generation's drawing and the next: the first
  // drawing is the starting board, shown before the questions.
  std::vector<double> intervals;
  for (std::size_t i = 2; i < run.drawings.size(); ++i) {
    intervals.push_back(milliseconds(run.drawings[i] - run.drawings[i - 1]));
  }
  std::sort(intervals.begin(), intervals.end());

  std::printf("program      %s\n", program);
  std::printf("exit status  %d\n", WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1);
  std::printf("drawings     %zu (expected %d)\n", run.drawings.size(), count + 1);
  std::printf("ideal pause  %u ticks (%u.000 ms)\n", ideal, ideal);
  if (!intervals.empty()) {
    const double median = percentile(intervals, 0.5);
    const double p99 = percentile(intervals, 0.99);
    std::printf("intervals    %zu\n", intervals.size());
    std::printf("median       %.3f ms (%+.3f)\n", median, median - ideal);
    std::printf("99th pct     %.3f ms (%+.3f)\n", p99, p99 - ideal);
    std::printf("min / max    %.3f / %.3f ms\n", intervals.front(), intervals.back());
  }
  std::printf("cpu time     %.3f s user, %.3f s system\n", seconds(run.usage.ru_utime),
              seconds(run.usage.ru_stime));
  std::printf("peak memory  %ld KiB\n", run.peak_memory_kib);
  return 0;
}
