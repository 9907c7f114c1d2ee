// The peak resident memory of a running process, as Linux reports it.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

namespace life::test {

// The process's peak resident memory so far, in KiB (0 if unknown). Read while
// it runs: the usage its parent collects at the end also counts whatever the
// parent held when it started the process, before the program replaced it.
inline long memory_high_water_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return 0;
}

}  // namespace life::test
