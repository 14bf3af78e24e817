# Cross-builds for 32-bit ARM Linux with hardware floating point (Debian armhf: Raspberry Pi OS
# 32-bit) with Debian's cross compiler, against a sysroot of Debian's armhf packages in the build
# tree.
set(cross_triplet arm-linux-gnueabihf)
set(cross_processor armv7l)
set(cross_qemu qemu-arm)
set(cross_deb_architecture armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
