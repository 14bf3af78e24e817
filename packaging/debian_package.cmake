# CPack configuration of the Debian package: `cpack -G DEB` in the build tree packs what
# `cmake --install` installs, under /usr, as tolvane_<version>_<arch>.deb. The runtime
# dependencies (SDL2, the C and C++ runtimes) are read from the executable by
# dpkg-shlibdeps, so they follow whatever the program links. Configured with
# TOLVANE_DEBIAN_FLAGS=ON, the program is built as Debian builds its own packages.
# The project's own address, matching its id io.github.tolvane.tolvane: the no-reply address of
# the host of its repository (TOLVANE_HOMEPAGE).
set(TOLVANE_PACKAGE_MAINTAINER "The Tolvane developers <tolvane@users.noreply.github.com>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_CONTACT ${TOLVANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "darts scorer for 501 with a double-out finish")
# Lines within 80 columns, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tolvane keeps the score of a game of 501 with a double-out finish between\n"
    "two players, on a computer beside the dartboard: click where each dart\n"
    "landed on the dartboard picture, or type the total of a turn. It applies\n"
    "the bust rule and the finishing double, shows checkout advice, undoes any\n"
    "action and announces the winner of each leg.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TOLVANE_HOMEPAGE})
# A game's section, with the program in /usr/games as Debian's policy has it.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# On the console SDL draws through EGL and OpenGL ES on the kernel's display (KMS/DRM), libraries
# it opens at run time, so no Depends names them: without them the console cannot show the
# scorer ("EGL not initialized"). A desktop has them already.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl1, libegl-mesa0, libgles2, libgl1-mesa-dri")

# A cross build packs for its target: the toolchain file names the Debian architecture and the
# sysroot's library folders, where dpkg-shlibdeps finds the libraries and, in the sysroot's
# DEBIAN folder, their symbols and shlibs files. Without those it would write no Depends at all
# and still succeed, so a package whose Depends does not name SDL2 is refused.
if(CMAKE_CROSSCOMPILING AND TOLVANE_DEB_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TOLVANE_DEB_ARCHITECTURE})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${TOLVANE_DEB_LIBRARY_DIRS})
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_depends_check.cmake)
endif()

# Every member of the package carries the changelog's time (TOLVANE_SOURCE_DATE_EPOCH), which
# CPack's DEB generator reads from SOURCE_DATE_EPOCH when it packs: the project config file that
# cpack loads first sets it, so every cpack run of this tree makes the same bytes.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_source_date.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE}
     CONTENT "set(ENV{SOURCE_DATE_EPOCH} @TOLVANE_SOURCE_DATE_EPOCH@)\n" @ONLY)

include(CPack)
