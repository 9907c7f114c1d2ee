# A program that needs nothing from the machine it runs on: the C and C++
# runtimes linked in, so that it runs on any Linux distribution. A static
# PIE where the toolchain makes one, which keeps the program's addresses
# random; a plain static program elsewhere.
include(CheckCXXSourceCompiles)

function(life_link_statically target)
  set(CMAKE_REQUIRED_FLAGS -fPIE)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
  check_cxx_source_compiles("int main() { return 0; }" LIFE_HAS_STATIC_PIE)
  # Unset, not off: CMake would add its own -pie, or -no-pie, after ours.
  set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE)
  if(LIFE_HAS_STATIC_PIE)
    target_compile_options(${target} PRIVATE -fPIE)
    target_link_options(${target} PRIVATE -static-pie)
  else()
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
