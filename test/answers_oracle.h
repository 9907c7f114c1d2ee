// The stream's own formatted extraction as the yardstick for the answers'
// reader: both read a count then a speed from the same bytes, and any
// difference in value, stream state or input left over is described.
#pragma once

#include <cstring>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "life/read_number.h"

namespace life::testing {

struct Answers {
  std::optional<int> count;
  std::optional<float> speed;
  bool fail = false;
  bool eof = false;
  std::string left;
};

inline void finish_answers(std::istringstream& in, Answers& answers) {
  answers.fail = in.fail();
  answers.eof = in.eof();
  in.clear();
  answers.left.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The count and the speed, as the game reads them.
inline Answers read_answers(const std::string& typed) {
  std::istringstream in(typed);
  Answers answers;
  answers.count = read_count(in);
  answers.speed = read_speed(in);
  finish_answers(in, answers);
  return answers;
}

// The same two reads by the stream's formatted extraction.
inline Answers extract_answers(const std::string& typed) {
  std::istringstream in(typed);
  Answers answers;
  int count = 0;
  if (in >> count) {
    answers.count = count;
  }
  float speed = 0;
  if (in >> speed) {
    answers.speed = speed;
  }
  finish_answers(in, answers);
  return answers;
}

// A speed with its bit pattern, so that -0 and 0 differ.
inline std::string describe(std::optional<float> value) {
  if (!value) {
    return "none";
  }
  unsigned int raw = 0;
  std::memcpy(&raw, &*value, sizeof raw);
  std::ostringstream text;
  text.precision(9);
  text << *value << " (0x" << std::hex << raw << ")";
  return text.str();
}

inline std::string describe(std::optional<int> value) {
  return value ? std::to_string(*value) : "none";
}

// Empty when the reader and the stream agree on `typed`, else what differs.
inline std::string difference_from_stream(const std::string& typed) {
  const Answers mine = read_answers(typed);
  const Answers stream = extract_answers(typed);
  std::string differences;
  const auto compare = [&differences](const char* what, const std::string& reader,
                                      const std::string& extraction) {
    if (reader != extraction) {
      differences += std::string(what) + ": read " + reader + ", extracted " + extraction + "\n";
    }
  };
  compare("count", describe(mine.count), describe(stream.count));
  compare("speed", describe(mine.speed), describe(stream.speed));
  compare("failed", mine.fail ? "yes" : "no", stream.fail ? "yes" : "no");
  compare("at end", mine.eof ? "yes" : "no", stream.eof ? "yes" : "no");
  compare("left unread", "\"" + mine.left + "\"", "\"" + stream.left + "\"");
  return differences;
}

}  // namespace life::testing
