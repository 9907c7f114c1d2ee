# Cross-compiles life for Linux on another processor with one of Debian's
# cross compilers; included by the toolchain file of each processor, which
# names it first:
#   LIFE_GNU_TRIPLET            the compiler's prefix, as aarch64-linux-gnu
#   CMAKE_SYSTEM_PROCESSOR      as uname -m says on that processor
#   LIFE_DEBIAN_ARCHITECTURE    the Debian architecture, for the package
#   LIFE_QEMU                   the qemu-user program that runs its programs
# The target's libraries are those of Debian's multiarch packages, where
# the Debian package's dependencies are read from; programs and tests run
# under qemu-user against them.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_CXX_COMPILER ${LIFE_GNU_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${LIFE_GNU_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(LIFE_QEMU_PROGRAM ${LIFE_QEMU})
if(LIFE_QEMU_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LIFE_QEMU_PROGRAM})
endif()
