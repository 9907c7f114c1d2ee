// The program's texts (src/program_text.json) as strings, for the tests to
// build the output they expect from.
#pragma once

#include <string>

#include "life/program_text.h"

namespace life::test {

// ESC [H, the cursor to the top-left corner, then ESC [2J, the screen erased:
// what comes before every board.
inline const std::string CLEAR_TEXT{CLEAR_SCREEN};
inline const std::string WELCOME_TEXT{WELCOME};
inline const std::string COUNT_PROMPT_TEXT{COUNT_PROMPT};
inline const std::string SPEED_PROMPT_TEXT{SPEED_PROMPT};
inline const std::string INVALID_SPEED_TEXT{INVALID_SPEED};

}  // namespace life::test
