# add_windows_resources(<target> ICON <file.ico>)
#
# Gives a Windows executable its own resources: the icon Explorer and the taskbar show, and the
# version information (from the project's version), compiled by the resource compiler into the
# executable. The icon may be the output of a custom command; the resources follow its changes.
function(add_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 RESOURCES "" "ICON" "")
  set(TOLVANE_WINDOWS_ICON ${RESOURCES_ICON})
  set(TOLVANE_VENDOR "The Tolvane developers")
  set(TOLVANE_WINDOWS_DESCRIPTION "Tolvane darts scorer")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tolvane.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${RESOURCES_ICON})
  target_sources(${target} PRIVATE ${rc})
endfunction()
