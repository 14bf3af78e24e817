# CPack configuration of the Debian package: `cpack -G DEB` in the build tree packs what
# `cmake --install` installs, under /usr, as tolvane_<version>_<arch>.deb. The runtime
# dependencies (SDL2, the C and C++ runtimes) are read from the executable by
# dpkg-shlibdeps, so they follow whatever the program links.
set(TOLVANE_PACKAGE_MAINTAINER "The Tolvane developers <tolvane@invalid>"
    CACHE STRING "Maintainer field of the Debian package: name <e-mail>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_CONTACT ${TOLVANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "darts scorer for 501 with a double-out finish")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tolvane keeps the score of a game of 501 with a double-out finish between two players, on a\n"
    "computer beside the dartboard: click where each dart landed on the dartboard picture, or type\n"
    "the total of a turn. It applies the bust rule and the finishing double, shows checkout advice,\n"
    "undoes any action and announces the winner of each leg.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# A cross build packs for its target: the toolchain file names the Debian architecture and the
# sysroot's library folders, where dpkg-shlibdeps finds the libraries and, in the sysroot's
# DEBIAN folder, their symbols and shlibs files. Without those it would write no Depends at all
# and still succeed, so a package whose Depends does not name SDL2 is refused.
if(CMAKE_CROSSCOMPILING AND TOLVANE_DEB_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TOLVANE_DEB_ARCHITECTURE})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${TOLVANE_DEB_LIBRARY_DIRS})
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_depends_check.cmake)
endif()

include(CPack)
