# 32-bit ARM Linux with the soft-float calling convention (armel): ARMv5TE
# and later, so every 32-bit ARM board, the Raspberry Pi Zero and Pi 1
# (ARMv6) among them. Only its static program ships, which needs nothing of
# the system it runs on, and so serves every 32-bit ARM Linux.
set(LIFE_GNU_TRIPLET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(LIFE_DEBIAN_ARCHITECTURE armel)
set(LIFE_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
