// A Windows console's screen buffer: its mode, and its screen cleared
// through the console's own API for a console that cannot read escape
// sequences.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "platform/virtual_terminal.h"

namespace life {

class ConsoleScreen final : public ConsoleModes {
 public:
  // The screen buffer on standard output, or any other.
  ConsoleScreen();
  explicit ConsoleScreen(void* output) : output_(output) {}

  std::optional<std::uint32_t> get() override;
  bool set(std::uint32_t mode) override;
  // Blanks the whole screen buffer in its current colours and puts the
  // cursor in the top-left corner, writing nothing to any stream.
  void clear() const;

 private:
  void* output_;  // the screen buffer's HANDLE
};

// Reached by the console's ending on a thread of its own, at any moment:
// there must be no destructor for it to race with.
static_assert(std::is_trivially_destructible_v<ConsoleScreen>);

}  // namespace life
