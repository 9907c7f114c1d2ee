// The two answers, read as the console stream reads numbers: leading white
// space skipped, the number taken as far as it goes, the rest left unread.
// Unlike the stream's own extraction, memory stays bounded however long the
// number typed is.
#pragma once

#include <istream>
#include <optional>

namespace life {

// The generation count, or nothing when no int could be read. A failed read
// leaves the stream failed, so every later read fails at once.
[[nodiscard]] std::optional<int> read_count(std::istream& in);
// The speed as typed, correctly rounded to single precision, or nothing when
// no float could be read (nor one out of its range).
[[nodiscard]] std::optional<float> read_speed(std::istream& in);

}  // namespace life
