// The stream's formatted extraction of an int and a float in the classic
// locale, character for character: the same characters are consumed, the
// same inputs fail, and the same value results. The stream itself would keep
// every digit of a float in memory before converting it; here a float keeps
// only its first significant digits and whether any later digit was nonzero,
// which is all that correct rounding needs.
#include "life/read_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <streambuf>

namespace life {

namespace {

using Traits = std::istream::traits_type;

// The characters of one number, read straight from the stream's buffer.
class Scanner {
 public:
  explicit Scanner(std::istream& in) : buffer_(*in.rdbuf()) { peek(); }

  [[nodiscard]] bool at_end() const { return at_end_; }
  [[nodiscard]] char current() const { return current_; }
  // Takes the current character and looks at the next.
  void take() {
    buffer_.sbumpc();
    peek();
  }
  // Takes the current character if it is `wanted`.
  bool take_if(char wanted) {
    if (at_end_ || current_ != wanted) {
      return false;
    }
    take();
    return true;
  }
  [[nodiscard]] bool at_digit() const { return !at_end_ && current_ >= '0' && current_ <= '9'; }
  [[nodiscard]] int digit() const { return current_ - '0'; }

 private:
  void peek() {
    const Traits::int_type next = buffer_.sgetc();
    at_end_ = Traits::eq_int_type(next, Traits::eof());
    current_ = at_end_ ? '\0' : Traits::to_char_type(next);
  }

  std::streambuf& buffer_;
  bool at_end_ = false;
  char current_ = '\0';
};

// Takes a leading sign, as the stream does; true if it was a minus.
bool take_sign(Scanner& scan) {
  if (scan.take_if('-')) {
    return true;
  }
  scan.take_if('+');
  return false;
}

// The stream's state after a read that stopped at `scan`.
void finish(std::istream& in, const Scanner& scan, bool failed) {
  std::ios_base::iostate state = std::ios_base::goodbit;
  if (failed) {
    state |= std::ios_base::failbit;
  }
  if (scan.at_end()) {
    state |= std::ios_base::eofbit;
  }
  in.setstate(state);
}

std::optional<int> scan_int(Scanner& scan) {
  const bool negative = take_sign(scan);
  bool found_digit = false;
  // Digits past the point of overflow are still taken; the value is lost.
  constexpr std::uint64_t BEYOND_INT = std::uint64_t{1} << 40U;
  std::uint64_t magnitude = 0;
  for (; scan.at_digit(); scan.take()) {
    found_digit = true;
    magnitude = std::min(BEYOND_INT, magnitude * 10 + static_cast<std::uint64_t>(scan.digit()));
  }
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31U : (std::uint64_t{1} << 31U) - 1;
  if (!found_digit || magnitude > limit) {
    return std::nullopt;
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<int>(negative ? -value : value);
}

// A decimal number as far as single precision can tell it apart: its first
// significant digits, whether any digit after them was nonzero, and the power
// of ten that the point stands at.
class Decimal {
 public:
  // Every halfway point between two floats has fewer significant digits than
  // this, so none can fall between the kept digits and the true value.
  static constexpr std::size_t KEPT_DIGITS = 200;

  void add_digit(int digit, bool before_point) {
    if (kept_ == 0 && digit == 0) {
      if (!before_point) {
        --point_;
      }
      return;
    }
    if (kept_ < KEPT_DIGITS) {
      digits_[kept_++] = static_cast<char>('0' + digit);
    } else if (digit != 0) {
      inexact_ = true;
    }
    if (before_point) {
      point_ = std::min(point_ + 1, LIMIT);
    }
  }

  void add_exponent_digit(int digit) {
    exponent_ = exponent_ >= LIMIT / 10 ? LIMIT : exponent_ * 10 + digit;
  }
  void set_exponent_negative() { exponent_negative_ = true; }

  // Correctly rounded, or nothing where the value is beyond single precision.
  [[nodiscard]] std::optional<float> to_float(bool negative) const {
    // 0.DIGITS[1]e±N: the extra 1 stands for the nonzero digits left out.
    std::array<char, KEPT_DIGITS + 32> text{};
    char* out = text.data();
    if (negative) {
      *out++ = '-';
    }
    *out++ = '0';
    *out++ = '.';
    out = std::copy_n(digits_.data(), kept_, out);
    if (inexact_) {
      *out++ = '1';
    }
    // Past this, every value that the kept digits allow is 0 or infinite.
    constexpr std::int64_t BEYOND_FLOAT = 100000;
    const std::int64_t power =
        kept_ == 0 ? 0
                   : std::clamp(point_ + (exponent_negative_ ? -exponent_ : exponent_),
                                -BEYOND_FLOAT, BEYOND_FLOAT);
    *out++ = 'e';
    out = std::to_chars(out, text.data() + text.size() - 1, power).ptr;
    *out = '\0';
    // strtof rounds correctly; the classic "C" numeric locale is never changed.
    const float value = std::strtof(text.data(), nullptr);
    if (value == std::numeric_limits<float>::infinity() ||
        value == -std::numeric_limits<float>::infinity()) {
      return std::nullopt;
    }
    return value;
  }

 private:
  // Far beyond any count of digits that can be typed, and safe to add twice.
  static constexpr std::int64_t LIMIT = std::int64_t{1} << 60U;

  std::array<char, KEPT_DIGITS> digits_{};
  std::size_t kept_ = 0;
  bool inexact_ = false;
  std::int64_t point_ = 0;
  std::int64_t exponent_ = 0;
  bool exponent_negative_ = false;
};

std::optional<float> scan_float(Scanner& scan) {
  const bool negative = take_sign(scan);
  Decimal number;
  bool found_mantissa = false;
  bool found_point = false;
  for (;;) {
    if (scan.at_digit()) {
      number.add_digit(scan.digit(), !found_point);
      found_mantissa = true;
      scan.take();
    } else if (!found_point && scan.take_if('.')) {
      found_point = true;
    } else {
      break;
    }
  }
  // An exponent marker is taken only after a digit, and then needs digits of
  // its own: 1e and 1e+ are failures, with the marker and sign consumed.
  bool exponent_complete = true;
  if (found_mantissa && !scan.at_end() && (scan.current() == 'e' || scan.current() == 'E')) {
    scan.take();
    if (take_sign(scan)) {
      number.set_exponent_negative();
    }
    exponent_complete = scan.at_digit();
    for (; scan.at_digit(); scan.take()) {
      number.add_exponent_digit(scan.digit());
    }
  }
  if (!found_mantissa || !exponent_complete) {
    return std::nullopt;
  }
  return number.to_float(negative);
}

template <typename Number>
std::optional<Number> read(std::istream& in, std::optional<Number> (*scan_number)(Scanner&)) {
  // The sentry skips white space and fails at once on a failed stream.
  const std::istream::sentry ready(in);
  if (!ready) {
    return std::nullopt;
  }
  Scanner scan(in);
  const std::optional<Number> number = scan_number(scan);
  finish(in, scan, !number.has_value());
  return number;
}

}  // namespace

std::optional<int> read_count(std::istream& in) { return read<int>(in, scan_int); }

std::optional<float> read_speed(std::istream& in) { return read<float>(in, scan_float); }

}  // namespace life
