# The part the Linux cross toolchain files share; each sets cross_triplet (the GNU triplet of
# Debian's cross compiler), cross_processor, cross_qemu (the qemu-user program that runs its
# binaries) and cross_deb_architecture (the Debian architecture of the package) first.
#
# Libraries and headers come only from a sysroot that the build script unpacks from the target
# architecture's Debian packages into the build tree, never from the build machine's /usr; programs
# (the host tools, pkg-config) come from the build machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})
set(CMAKE_C_COMPILER ${cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++)

set(TOLVANE_SYSROOT "${CMAKE_BINARY_DIR}/sysroot" CACHE PATH
    "Root of the target architecture's libraries and headers (scripts/build-linux-cross makes it)")
# try_compile projects read this file again in their own binary folder: hand them the same root.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOLVANE_SYSROOT)
if(NOT EXISTS "${TOLVANE_SYSROOT}/usr/include")
  message(FATAL_ERROR "No sysroot at ${TOLVANE_SYSROOT} (scripts/build-linux-cross makes it)")
endif()

set(CMAKE_SYSROOT ${TOLVANE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${TOLVANE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${TOLVANE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} "${TOLVANE_SYSROOT}/usr/lib/${cross_triplet}/pkgconfig:${TOLVANE_SYSROOT}/usr/share/pkgconfig")

# Cross-built programs (tests, test discovery) run under qemu-user with the sysroot's loader and
# libraries. -E puts the same root in their environment, where qemu reads it again when the kernel
# hands it a child they start (binfmt_misc).
set(CMAKE_CROSSCOMPILING_EMULATOR ${cross_qemu} -L ${TOLVANE_SYSROOT}
    -E QEMU_LD_PREFIX=${TOLVANE_SYSROOT})

# The package's architecture and where dpkg-shlibdeps finds the libraries the program links.
set(TOLVANE_DEB_ARCHITECTURE ${cross_deb_architecture})
set(TOLVANE_DEB_LIBRARY_DIRS ${TOLVANE_SYSROOT}/lib/${cross_triplet}
    ${TOLVANE_SYSROOT}/usr/lib/${cross_triplet})
