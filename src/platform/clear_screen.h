// The escape sequences that clear a terminal before each board: ESC [H moves
// the cursor to the top-left corner, ESC [2J erases the screen.
#pragma once

#include <string_view>

namespace life {

inline constexpr std::string_view CLEAR_SCREEN = "\x1b[H\x1b[2J";

}  // namespace life
