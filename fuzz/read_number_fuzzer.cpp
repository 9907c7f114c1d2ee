// Any bytes read as the two answers, by the bounded reader and by the
// stream's own extraction: they must agree on everything.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "answers_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::string difference = life::testing::difference_from_stream(typed);
  if (!difference.empty()) {
    std::fprintf(stderr, "reader and stream disagree:\n%s", difference.c_str());
    std::abort();
  }
  return 0;
}
