# The usual hardening of a Linux program, included for Linux alone:
# position-independent, relocations read-only after start-up (full RELRO),
# stack canaries, stack clash checks, control flow and branch protection,
# and the C library's fortified calls.
# Each flag is used where the compiler takes it; the program's hardening
# test checks the result.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported()

function(life_harden target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    # A library that only ever goes into the program is compiled as the
    # program is (-fPIE): -fPIC would have g++ assume any of its functions
    # could be replaced at load time, and stop inlining them into each other
    # (live_neighbours into advance: seven times slower).
    target_compile_options(${target} PRIVATE -fPIE)
  endif()
  set(flags -fstack-protector-strong -fstack-clash-protection -fcf-protection=full)
  # Branch protection, AArch64's: pointer authentication and branch targets,
  # instructions that its older processors take as no-ops. Clang takes the
  # flag for other processors too, and does nothing with it.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    list(APPEND flags -mbranch-protection=standard)
  endif()
  foreach(flag IN LISTS flags)
    string(MAKE_C_IDENTIFIER "LIFE_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      target_compile_options(${target} PRIVATE ${flag})
    endif()
  endforeach()
  # Fortified calls need the optimiser; the debug build goes without.
  target_compile_options(${target} PRIVATE
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
endfunction()
