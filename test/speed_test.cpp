// The speed scale: which answers are valid and how long each pause lasts.
#include "life/speed.h"

#include <gtest/gtest.h>

#include <limits>

namespace life {
namespace {

// Both ends of the range are valid. The nearest floats outside it are not, and neither is NaN,
// which compares false with every bound.
TEST(Speed, AcceptsOneToTwentyInSinglePrecision) {
  struct Case {
    float speed;
    bool valid;
  };
  const Case cases[] = {
      {1.0F, true},
      {20.0F, true},
      {2.5F, true},
      {20.0000001F, true},  // rounds to 20
      {20.000001F, false},
      {0.9999999F, false},
      {0.0F, false},
      {-5.0F, false},
      {std::numeric_limits<float>::infinity(), false},
      {std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_speed(c.speed), c.valid) << "speed " << c.speed;
  }
}

// Rounding is upwards from the float: speed 5's delay lands just above 50 ticks and gives 51,
// while speed 4's does not exceed 40 and stays there.
TEST(Speed, PausesTheFewestWholeTicksNotBelowTheSinglePrecisionDelay) {
  struct Case {
    float speed;
    Tick ticks;
  };
  const Case cases[] = {{1.0F, 10}, {2.5F, 26},   {4.0F, 40},   {5.0F, 51},
                        {7.0F, 71}, {10.0F, 101}, {19.0F, 190}, {20.0F, 201}};
  for (const Case& c : cases) {
    EXPECT_EQ(pause_ticks(delay_for_speed(c.speed)), c.ticks) << "speed " << c.speed;
  }
  // The default delay does not pass through delay_for_speed here, yet must give the same pause as
  // speed 10.
  EXPECT_EQ(pause_ticks(DEFAULT_DELAY), 101U);
}

}  // namespace
}  // namespace life
