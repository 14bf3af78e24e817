# CPack configuration of the Windows packages: `cpack` in the Windows build tree packs what
# `cmake --install` installs (tolvane.exe and a short readme) as a zip and as an NSIS installer
# with a Start-menu entry, the program's icon and an uninstaller.
set(TOLVANE_WINDOWS_README ${CMAKE_CURRENT_BINARY_DIR}/readme.txt)
# Windows line ends, for every Windows text editor.
configure_file(${CMAKE_CURRENT_LIST_DIR}/readme.txt.in ${TOLVANE_WINDOWS_README} @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${TOLVANE_WINDOWS_README} DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "darts scorer for 501 with a double-out finish")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tolvane)
set(CPACK_STRIP_FILES ON)
# The zip holds the two files themselves, so that "Extract all" gives no folder inside a folder.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

set(CPACK_NSIS_PACKAGE_NAME Tolvane)
set(CPACK_NSIS_DISPLAY_NAME Tolvane)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MENU_LINKS tolvane.exe Tolvane)
set(CPACK_NSIS_INSTALLED_ICON_NAME tolvane.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/resources/${kProgramIconId}.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/resources/${kProgramIconId}.ico)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

include(CPack)
