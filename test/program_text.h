// What the program says, word for word, as the tests expect to see it.
#pragma once

#include <string>

namespace life::testing {

// ESC [H, the cursor to the top-left corner, then ESC [2J, the screen erased:
// what comes before every board.
inline const std::string CLEAR_TEXT = "\x1b[H\x1b[2J";
inline const std::string WELCOME_TEXT =
    "Welcome to Conway's game of Life.\n"
    "This game uses a grid of size 20 by 60 in which\n"
    "each cell can either be occupied by an organism or not.\n"
    "The occupied cells change from generation to generation\n"
    "according to the number of neighboring cells which are alive.\n";
inline const std::string COUNT_PROMPT_TEXT = "How many times? ";
inline const std::string SPEED_PROMPT_TEXT = "Type in an integer between 1 and 20:  ";
inline const std::string INVALID_SPEED_TEXT = "Invalid speed default speed is 10";

}  // namespace life::testing
