# add_windows_resources(<target> ICON <file.ico> LARGE_ICON <file.ico>)
#
# Gives a Windows executable its own resources: the icon its windows load (ICON, as icon 128), the
# true-colour icon Explorer shows (LARGE_ICON, a lower id), and the version information (from the
# project's version) with the copyright, and the application manifest (DPI awareness, the supported
# versions of Windows), compiled by the resource compiler into the executable; and the time in its
# header, which the linker takes from SOURCE_DATE_EPOCH (the changelog's, not the build's).
# The icons may be outputs of a custom command; the resources follow their changes.
function(add_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 RESOURCES "" "ICON;LARGE_ICON" "")
  set(TOLVANE_WINDOWS_ICON ${RESOURCES_ICON})
  set(TOLVANE_WINDOWS_LARGE_ICON ${RESOURCES_LARGE_ICON})
  set(TOLVANE_VENDOR "The Tolvane developers")
  set(TOLVANE_WINDOWS_DESCRIPTION "Tolvane darts scorer")
  set(TOLVANE_WINDOWS_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tolvane.manifest.in
                 ${TOLVANE_WINDOWS_MANIFEST} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tolvane.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
                              "${RESOURCES_ICON};${RESOURCES_LARGE_ICON};${TOLVANE_WINDOWS_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
  set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER
               ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TOLVANE_SOURCE_DATE_EPOCH})
endfunction()
