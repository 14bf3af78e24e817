# CPack configuration of the Windows packages: `cpack` in the Windows build tree packs what
# `cmake --install` installs (tolvane.exe, a short readme and the licence notices) as a zip and as
# an NSIS installer made from NSIS.template.in beside this file.
set(TOLVANE_WINDOWS_README ${CMAKE_CURRENT_BINARY_DIR}/readme.txt)
# The program's licence, DejaVu Sans's (its lettering and default font are rendered from it) and
# SDL2's (linked into the executable), as the SDL2 build installed its own notice.
set(sdl2_licence ${TOLVANE_WINDOWS_DEPS}/share/licenses/SDL2/LICENSE.txt)
if(NOT EXISTS ${sdl2_licence})
  message(FATAL_ERROR "SDL2's licence notice is missing from the Windows dependencies: "
          "${sdl2_licence} (scripts/windows/build-deps installs it)")
endif()
set(notices "${PROJECT_SOURCE_DIR}/LICENSE\;LICENSE.txt"
            "${CMAKE_CURRENT_LIST_DIR}/../licences/DejaVu-Sans.txt\;LICENSE-DejaVu-Sans.txt"
            "${sdl2_licence}\;LICENSE-SDL2.txt")
# Windows line ends, for every Windows text editor.
configure_file(${CMAKE_CURRENT_LIST_DIR}/readme.txt.in ${TOLVANE_WINDOWS_README} @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${TOLVANE_WINDOWS_README} DESTINATION .)
foreach(notice IN LISTS notices)
  list(GET notice 0 source)
  list(GET notice 1 name)
  configure_file(${source} ${CMAKE_CURRENT_BINARY_DIR}/${name} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name} DESTINATION .)
endforeach()

# Signed after it is stripped, as it goes into the packages, when TOLVANE_SIGN_PFX names a
# certificate (scripts/windows/sign); the installer's script signs the uninstaller and itself.
set(TOLVANE_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/windows/sign)
install(CODE "execute_process(COMMAND \"${TOLVANE_SIGN_SCRIPT}\"
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/tolvane.exe\" COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "darts scorer for 501 with a double-out finish")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tolvane)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tolvane)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
set(CPACK_STRIP_FILES ON)
# The zip holds the files themselves, so that "Extract all" gives no folder inside a folder.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# The installer's script is this project's own template (NSIS.template.in here).
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_MODULE_PATH ${CMAKE_MODULE_PATH})
set(CPACK_NSIS_PACKAGE_NAME Tolvane)
set(CPACK_NSIS_DISPLAY_NAME Tolvane)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_URL_INFO_ABOUT https://github.com/tolvane/tolvane)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/resources/${kProgramIconId}.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/resources/${kProgramIconId}.ico)
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${PROJECT_BINARY_DIR}/resources/installer-side.bmp)
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${PROJECT_BINARY_DIR}/resources/installer-side.bmp)
# Read by the template only.
set(CPACK_TOLVANE_SIGN_SCRIPT ${TOLVANE_SIGN_SCRIPT})
set(CPACK_TOLVANE_COPYRIGHT ${TOLVANE_COPYRIGHT})
set(CPACK_TOLVANE_SHORTCUT_DESCRIPTION
    "Keep the score of 501 with a double-out finish between two players")

# Every time the packages record is the changelog's: the tools' (source_date_environment.cmake)
# and the staged files' (source_date.cmake).
set(CPACK_TOLVANE_SOURCE_DATE_EPOCH ${TOLVANE_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/source_date_environment.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)

include(CPack)
