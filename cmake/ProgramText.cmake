# The program's texts are kept once, in src/program_text.json, for the
# program and for the tests of every language. Here they become a C++
# header of string constants, each named after its key (countPrompt is
# COUNT_PROMPT): life/program_text.h in the build folder, written again
# whenever the JSON changes.
#   life_program_text(JSON HEADER)
function(life_program_text json header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
  file(READ ${json} texts)
  string(JSON count LENGTH "${texts}")
  math(EXPR last "${count} - 1")
  string(ASCII 27 escape)
  set(constants "")
  foreach(index RANGE ${last})
    string(JSON key MEMBER "${texts}" ${index})
    string(JSON text GET "${texts}" ${key})
    # A C++ string literal: octal for ESC, as a hexadecimal escape would
    # swallow a digit after it.
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "${escape}" "\\033" text "${text}")
    if(text MATCHES "[^ -~]")
      message(FATAL_ERROR "${json}: ${key} holds a character other than printable ASCII, "
                          "a line end or ESC, which this header cannot hold")
    endif()
    string(REGEX REPLACE "([A-Z])" "_\\1" name "${key}")
    string(TOUPPER "${name}" name)
    string(APPEND constants "inline constexpr std::string_view ${name} = \"${text}\";\n")
  endforeach()
  file(CONFIGURE OUTPUT ${header} CONTENT [[
// The program's texts, written by cmake/ProgramText.cmake from
// src/program_text.json, where they are kept: change them there.
#pragma once

#include <string_view>

namespace life {

@constants@
}  // namespace life
]] @ONLY)
endfunction()
