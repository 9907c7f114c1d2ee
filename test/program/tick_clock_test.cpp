// The busy wait, to the tick, on a clock that moves one tick per reading,
// including waits that run across the wrap of a 32-bit counter.
#include "life/tick_clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace life {
namespace {

class SteppingClock final : public TickClock {
 public:
  explicit SteppingClock(Tick start) : next_(start) {}
  Tick now() override {
    ++readings_;
    last_ = next_;
    return next_++;
  }
  [[nodiscard]] Tick last() const { return last_; }
  [[nodiscard]] int readings() const { return readings_; }

 private:
  Tick next_;
  Tick last_ = 0;
  int readings_ = 0;
};

TEST(BusyWait, EndsAtTheFirstReadingThatIsLengthTicksOnEvenAcrossAWrap) {
  const Tick max = std::numeric_limits<Tick>::max();
  const Tick starts[] = {0, 0x7FFFFFF0U, max - 5, max};
  const Tick lengths[] = {1, 10, 101, 3000};
  for (const Tick start : starts) {
    for (const Tick length : lengths) {
      SteppingClock clock(start);
      clock.wait(length);
      EXPECT_EQ(clock.last(), static_cast<Tick>(start + length))
          << "a wait of " << length << " from " << start;
      EXPECT_EQ(clock.readings(), static_cast<int>(length) + 1)
          << "a wait of " << length << " from " << start;
    }
  }
}

}  // namespace
}  // namespace life
