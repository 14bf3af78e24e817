# The build for the browser, configured through emcmake (Debian's emscripten): it links SDL2 as
# scripts/web/build-sdl built it under TOLVANE_WEB_DEPS, never the SDL2 port that Emscripten's own
# system root describes (that one is downloaded from the internet at its first use).
set(TOLVANE_WEB_DEPS "" CACHE PATH "Install prefix of SDL2 built for the browser")
if(NOT EXISTS "${TOLVANE_WEB_DEPS}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "The browser build links SDL2 built for it: set TOLVANE_WEB_DEPS to the "
          "prefix that scripts/web/build-sdl installs into (scripts/build-web does).")
endif()
set(SDL2_DIR "${TOLVANE_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "SDL2 built for the browser" FORCE)
list(PREPEND CMAKE_FIND_ROOT_PATH ${TOLVANE_WEB_DEPS})
