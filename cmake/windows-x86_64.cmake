# Cross-builds for 64-bit Windows with Debian's mingw-w64 (posix thread model, for std::thread).
# Libraries built for Windows (SDL2, GoogleTest) are looked for under TOLVANE_WINDOWS_DEPS only,
# so nothing of the host's /usr is ever linked; programs (the host tools) come from the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(TOLVANE_WINDOWS_DEPS "" CACHE PATH "Install prefix of the libraries built for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TOLVANE_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Neither debug information nor __FILE__ names the folder of the checkout (which holds the build
# trees and the sources of the dependencies), so two builds in two folders give the same bytes.
get_filename_component(_checkout ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(CMAKE_C_FLAGS_INIT "-ffile-prefix-map=${_checkout}=.")
set(CMAKE_CXX_FLAGS_INIT "-ffile-prefix-map=${_checkout}=.")

# The C and C++ runtimes and winpthreads linked in: the executable imports only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Cross-built programs (tests, test discovery) run under Wine in a private prefix of the build tree.
set(TOLVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefix of the cross-built tests")
get_filename_component(wine_run ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine-run ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_run} ${TOLVANE_WINEPREFIX})
