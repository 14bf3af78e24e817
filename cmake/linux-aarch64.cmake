# Cross-builds for 64-bit ARM Linux (Debian arm64: Raspberry Pi OS 64-bit) with Debian's cross
# compiler, against a sysroot of Debian's arm64 packages in the build tree.
set(cross_triplet aarch64-linux-gnu)
set(cross_processor aarch64)
set(cross_qemu qemu-aarch64)
set(cross_deb_architecture arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
