// The answers' reader against the stream's own extraction on the same bytes:
// what is consumed, what fails, the stream's state and the value, for the
// shapes of number that are easy to get wrong.
#include "life/read_number.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "answers_oracle.h"

namespace life {
namespace {

void expect_same_as_stream(const std::string& typed) {
  const std::string shown = typed.size() > 60 ? typed.substr(0, 60) + "..." : typed;
  EXPECT_EQ(testing::difference_from_stream(typed), "") << "for the input \"" << shown << "\"";
}

// Exactly halfway between two floats: 1 + 2^-24, and 3 x 2^-150 between the
// two smallest denormals, whose decimal form runs to 106 significant digits.
const std::string HALFWAY_ABOVE_ONE = "1.000000059604644775390625";
const std::string HALFWAY_DENORMAL =
    "0.000000000000000000000000000000000000000000002101947696487225606385594374934874196920392912"
    "814773657635602425834686624028790902229957282543182373046875";

TEST(ReadNumber, ConsumesFailsAndRoundsAsTheStreamDoes) {
  const std::string hundreds_of_digits(300, '7');
  const std::string hundreds_of_zeros(300, '0');
  const char* const shapes[] = {
      // Counts: signs, leading zeros, bases that are not decimal, the limits.
      "3 15", "3.7", "3,15", "0x1A", "+2 5", "-4 5", "- 4 5", "+ 5", "-", "+", "--1 5", "007 5",
      "2147483647 5", "2147483648 5", "-2147483648 5", "-2147483649 5",
      "99999999999999999999999999 5", "", "   ", "\n\n 3 \n 4 \n", "\t\v\f\r3 4",
      // Speeds: a lone sign or point, digits on one side of the point only.
      "1 .", "1 +.", "1 -.", "1 7.", "1 .7", "1 -.7", "1 +7", "1 7..5", "1 7.5.5", "1 ..5",
      // Exponents with and without digits, signs and points after them.
      "1 1e1", "1 1E1", "1 1e", "1 1e+", "1 1e-", "1 1e+1", "1 1e-1", "1 1ee1", "1 1e1e1",
      "1 1e1.5", "1 .e1", "1 e1", "1 0e5", "1 1e+-1", "1 1e0000000000000000000000000002",
      "1 1e99999999999999999999999", "1 1e-99999999999999999999999", "1 7.e1", "1 .5e1",
      // Around 20 and 1.
      "1 20", "1 20.0000001", "1 20.000001", "1 20.0000005722", "1 0.9999999", "1 0.99999997",
      "1 19.999999", "1 1.00000001",
      // Out of range, denormal, and exact halfway points between floats.
      "1 1e39", "1 -1e39", "1 3.4028235e38", "1 3.4028236e38", "1 1e-38", "1 1e-45", "1 1e-46",
      "1 7e-46", "1 1.4e-45", "1 -0", "1 -0.0e5", "1 16777217", "1 16777219",
      "1 1.00000005960464477539062",
      // Words and stray characters.
      "1 fast", "1 nan", "1 inf", "1 0x10", "1 10abc", "abc", "1 10 20"};
  for (const char* typed : shapes) {
    expect_same_as_stream(typed);
    expect_same_as_stream(std::string(typed) + "\n");
  }
  for (const std::string& typed : {
           "1 " + hundreds_of_digits,
           "1 " + hundreds_of_digits + "e-299",
           "1 0." + hundreds_of_zeros + hundreds_of_digits + "e305",
           "1 2." + hundreds_of_zeros + "1",
           "1 20." + hundreds_of_zeros + "1",
           "1 19." + std::string(300, '9'),
           "1 16777217." + hundreds_of_zeros,
           "1 16777217." + hundreds_of_zeros + "1",
           "1 " + HALFWAY_ABOVE_ONE,
           "1 " + HALFWAY_ABOVE_ONE + hundreds_of_zeros + "1",
           "1 " + HALFWAY_DENORMAL,
           "1 " + HALFWAY_DENORMAL + hundreds_of_zeros + "1",
           "1 " + HALFWAY_DENORMAL.substr(0, HALFWAY_DENORMAL.size() - 1) + "4" +
               std::string(300, '9'),
           "1 " + hundreds_of_zeros + "1",
           "1 ." + hundreds_of_zeros + "1e301",
           "1 1" + hundreds_of_zeros + "e-300",
           hundreds_of_digits + " 5",
           "-" + hundreds_of_zeros + "12 5",
       }) {
    expect_same_as_stream(typed);
  }
}

TEST(ReadNumber, RoundsALongNumberByDigitsFarPastTheFirst) {
  // 16777217 lies halfway between two floats and rounds to the even one;
  // any nonzero digit after it, however far, tips it up.
  const std::string zeros(100000, '0');
  std::istringstream halfway("16777217." + zeros);
  EXPECT_EQ(read_speed(halfway), 16777216.0F);
  std::istringstream above("16777217." + zeros + "1");
  EXPECT_EQ(read_speed(above), 16777218.0F);
  // A long run of digits cancelled by a long exponent.
  std::istringstream one("1" + zeros + "e-100000");
  EXPECT_EQ(read_speed(one), 1.0F);
}

}  // namespace
}  // namespace life
