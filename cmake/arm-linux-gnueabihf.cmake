# 32-bit ARM Linux, ARMv7 with hard float (armhf: the Raspberry Pi 2 and later,
# and the Zero 2; not the Pi Zero or Pi 1, whose ARMv6 it cannot run).
set(LIFE_GNU_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(LIFE_DEBIAN_ARCHITECTURE armhf)
set(LIFE_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
