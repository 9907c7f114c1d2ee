// The two answers, read as the console stream reads numbers: leading white
// space skipped, the number taken as far as it goes, the rest left unread.
#pragma once

#include <istream>
#include <optional>

namespace life {

// The generation count, or nothing when no int could be read. A failed read
// leaves the stream failed, so every later read fails at once.
[[nodiscard]] std::optional<int> read_count(std::istream& in);
// The speed as typed, or nothing when no float could be read.
[[nodiscard]] std::optional<float> read_speed(std::istream& in);

}  // namespace life
