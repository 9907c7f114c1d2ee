# 64-bit ARM Linux (arm64: the Raspberry Pi 3 and later on a 64-bit system).
set(LIFE_GNU_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LIFE_DEBIAN_ARCHITECTURE arm64)
set(LIFE_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
