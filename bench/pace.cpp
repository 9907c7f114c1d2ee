// life_pace: runs the real program for a number of generations at a speed and
// reports how evenly its drawings arrive, against the ticks each pause should
// last, with the program's processor time and peak memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "life/speed.h"
#include "program_text.h"
#include "running_program.h"

namespace {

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
  const life::Tick ideal = life::generation_pause(speed).value_or(life::default_generation_pause());

  life::test::RunningProgram life({.program = program});
  life.type(std::string(argv[2]) + " " + argv[3] + "\n");
  life.close_input();
  const std::optional<life::test::Ending> ending = life.wait_for_end(std::chrono::hours(24));
  if (!ending) {
    std::fprintf(stderr, "life_pace: %s did not end\n", program);
    return 1;
  }

  // When each drawing arrived. The first is the starting board, shown before
  // the questions, so the intervals run from the first generation's drawing.
  const std::vector<double> drawings = life.arrivals_of(life::test::CLEAR_TEXT);
  std::vector<double> intervals;
  for (std::size_t i = 2; i < drawings.size(); ++i) {
    intervals.push_back(drawings[i] - drawings[i - 1]);
  }
  std::sort(intervals.begin(), intervals.end());

  std::printf("program      %s\n", program);
  std::printf("exit status  %d\n", ending->exited ? ending->status : -1);
  std::printf("drawings     %zu (expected %d)\n", drawings.size(), count + 1);
  std::printf("ideal pause  %u ticks (%u.000 ms)\n", ideal, ideal);
  if (!intervals.empty()) {
    const double median = percentile(intervals, 0.5);
    const double p99 = percentile(intervals, 0.99);
    std::printf("intervals    %zu\n", intervals.size());
    std::printf("median       %.3f ms (%+.3f)\n", median, median - ideal);
    std::printf("99th pct     %.3f ms (%+.3f)\n", p99, p99 - ideal);
    std::printf("min / max    %.3f / %.3f ms\n", intervals.front(), intervals.back());
  }
  std::printf("cpu time     %.3f s\n", ending->cpu_seconds);
  std::printf("peak memory  %ld KiB\n", ending->peak_memory_kib);
  return 0;
}
