// The answers are read by the stream's own formatted extraction. A failed
// read yields nothing, whatever value the runtime stored while failing (it
// stores a clamped limit for a number out of range).
#include "life/read_number.h"

namespace life {

namespace {
template <typename Number>
std::optional<Number> read(std::istream& in) {
  Number value{};
  if (in >> value) {
    return value;
  }
  return std::nullopt;
}
}  // namespace

std::optional<int> read_count(std::istream& in) { return read<int>(in); }

std::optional<float> read_speed(std::istream& in) { return read<float>(in); }

}  // namespace life
