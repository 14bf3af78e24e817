# Takes the README's screenshot of the cross-built program with the native screenshot tool and
# requires the PNG to be the committed one byte for byte (the same encoder: the same pixels).
#   cmake -DTOOL=… -DPROGRAM=… -DSYSROOT=… -DEXPECTED=… -DOUT=… -P screenshot_compare.cmake
# The tool starts the program directly, so the kernel must hand it to qemu (binfmt_misc); where it
# cannot, the comparison is skipped, saying so. qemu finds the target's libraries in SYSROOT.
set(ENV{QEMU_LD_PREFIX} ${SYSROOT})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
set(ENV{SDL_VIDEODRIVER} tolvane-none)  # a start with no display ends at once with status 1
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE start OUTPUT_QUIET ERROR_QUIET)
if(start MATCHES "format")
  message("skipped: the kernel cannot start ${PROGRAM} (${start}): its emulator is not "
          "registered with binfmt_misc")
  return()
endif()
unset(ENV{SDL_VIDEODRIVER})

file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} ${PROGRAM} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the screenshot tool failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "${OUT} differs from ${EXPECTED}")
endif()
message(STATUS "${OUT} is ${EXPECTED} byte for byte")
