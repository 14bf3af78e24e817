# Stages what the packaging tests inspect, in a fresh folder OUT:
#   cmake -DMODE=install -DBUILD_DIR=... -DOUT=... -P stage.cmake   cmake --install, DESTDIR=OUT
#   cmake -DMODE=deb -DBUILD_DIR=... -DOUT=... -DCPACK=... -P stage.cmake   cpack -G DEB into OUT
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
if(MODE STREQUAL "install")
  set(ENV{DESTDIR} ${OUT})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr/local
                  COMMAND_ERROR_IS_FATAL ANY)
elseif(MODE STREQUAL "deb")
  execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
                  COMMAND_ERROR_IS_FATAL ANY)
else()
  message(FATAL_ERROR "MODE must be install or deb, not '${MODE}'")
endif()
