// The speed scale: which answers are valid and how long each pause lasts.
#include "life/speed.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace life {
namespace {

// The fewest whole ticks not below the single-precision delay x 1000: many
// speeds wait one tick more than ten times the speed.
TEST(Speed, PausesAsTheSinglePrecisionDelayGivesForOneToTwentyOnly) {
  constexpr float INFINITE = std::numeric_limits<float>::infinity();
  struct Case {
    float speed;
    std::optional<Tick> pause;
  };
  const Case cases[] = {
      {1.0F, 10},
      {2.5F, 26},
      {4.0F, 40},
      {5.0F, 51},
      {7.0F, 71},
      {10.0F, 101},
      {19.0F, 190},
      {20.0F, 201},
      {20.0000001F, 201},  // rounds to 20
      {20.000001F, std::nullopt},
      {0.9999999F, std::nullopt},
      {0.0F, std::nullopt},
      {-5.0F, std::nullopt},
      {INFINITE, std::nullopt},
      {-INFINITE, std::nullopt},
      {std::numeric_limits<float>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(generation_pause(c.speed), c.pause) << "speed " << c.speed;
  }
  EXPECT_EQ(default_generation_pause(), 101U) << "the default is speed 10's pause";
}

}  // namespace
}  // namespace life
