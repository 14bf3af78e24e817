# TOLVANE_DEBIAN_FLAGS=ON compiles and links everything with the flags Debian builds its packages
# with, as `dpkg-buildflags` gives them with every hardening feature: fortified C library calls,
# the stack protector, a read-only relocation table resolved at start (relro, bindnow) and a
# position-independent executable. The packaged build uses it; a plain build needs no dpkg-dev.
option(TOLVANE_DEBIAN_FLAGS "Build with Debian's hardening flags from dpkg-buildflags" OFF)
if(NOT TOLVANE_DEBIAN_FLAGS)
  return()
endif()
find_program(TOLVANE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
# A cross build for a Debian architecture takes that architecture's flags (arm64 adds branch
# protection, for one).
set(host_architecture "")
if(TOLVANE_DEB_ARCHITECTURE)
  set(host_architecture DEB_HOST_ARCH=${TOLVANE_DEB_ARCHITECTURE})
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  # Run from the source tree, so that its file-prefix map makes the source paths relative.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${host_architecture}
            ${TOLVANE_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  if(kind STREQUAL "LDFLAGS")
    add_link_options(${flags})
  else()
    add_compile_options(${flags})
  endif()
endforeach()
# The build tree's own paths (generated sources, a cross build's sysroot headers) leave the debug
# information too, and with it the build id that stripping keeps: a package built in another
# folder from the same commit has the same bytes.
add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
