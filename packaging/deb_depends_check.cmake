# Run by CPack after it has made the Debian package of a cross build: a package whose Depends does
# not name SDL2 was made without the target's dependency information (dpkg-shlibdeps found no
# symbols or shlibs files) and would install on a system that cannot run it. It is deleted and
# the packaging fails.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  execute_process(COMMAND dpkg-deb --field ${package} Depends
                  OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT depends MATCHES "(^|, )libsdl2-")
    file(REMOVE ${package})
    message(FATAL_ERROR "${package} does not depend on SDL2 (Depends: '${depends}'): "
            "dpkg-shlibdeps found no dependency information for the libraries it links")
  endif()
  message(STATUS "${package}: Depends: ${depends}")
endforeach()
