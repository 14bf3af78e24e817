# Checks the include rules between the program's floors, each followed transitively through the
# project headers a file includes:
# - the upper layers stay off SDL: no source in app/, display/, commands/, rules/ or geometry/
#   includes an SDL header or a header of platform/sdl;
# - the platform's engine does not reach up into its face: no file in platform/sdl includes a
#   header of platform/ outside platform/sdl except the shared types, platform/types.h.
# Run as
#   cmake -DSOURCE_DIR=<repository> -P layer_includes.cmake
# and fails listing each offending include with the chain of headers that led to it.
cmake_minimum_required(VERSION 3.20)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")

# An include is forbidden when its name as written, or the file it resolves to, matches forbidden
# and not allowed (an empty allowed allows nothing).
function(forbidden_include name forbidden allowed out)
  set(${out} FALSE PARENT_SCOPE)
  if(name MATCHES "${forbidden}" AND (allowed STREQUAL "" OR NOT name MATCHES "${allowed}"))
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Follows the includes from every source under the folders, appending offences to the variable
# offences in the caller.
function(check_includes rule forbidden allowed)
  set(queue "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h"
         "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.cpp"
         "${SOURCE_DIR}/${folder}/*.cc")
    if(NOT sources)
      message(FATAL_ERROR "no sources found in ${SOURCE_DIR}/${folder}: the check would pass unseen")
    endif()
    list(APPEND queue ${sources})
  endforeach()

  set(seen ${queue})
  set(found "")
  set(checked 0)
  while(queue)
    list(POP_FRONT queue file)
    math(EXPR checked "${checked} + 1")
    string(MAKE_C_IDENTIFIER "${file}" key)
    set(chain "${file}")
    if(DEFINED via_${key})
      set(chain "${via_${key}} -> ${file}")
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "${include_pattern}")
    get_filename_component(folder "${file}" DIRECTORY)
    foreach(line IN LISTS lines)
      string(REGEX MATCH "${include_pattern}" _ "${line}")
      set(name "${CMAKE_MATCH_2}")
      forbidden_include("${name}" "${forbidden}" "${allowed}" bad)
      # A quoted include may name a file beside the including one; judge where it resolves too.
      set(resolved "")
      if(CMAKE_MATCH_1 STREQUAL "\"")
        if(EXISTS "${SOURCE_DIR}/${folder}/${name}")
          file(RELATIVE_PATH resolved "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/${name}")
        elseif(EXISTS "${SOURCE_DIR}/${name}")
          file(RELATIVE_PATH resolved "${SOURCE_DIR}" "${SOURCE_DIR}/${name}")
        endif()
        if(resolved)
          get_filename_component(resolved "${SOURCE_DIR}/${resolved}" ABSOLUTE)
          file(RELATIVE_PATH resolved "${SOURCE_DIR}" "${resolved}")
          forbidden_include("${resolved}" "${forbidden}" "${allowed}" bad_resolved)
          if(bad_resolved)
            set(bad TRUE)
          endif()
        endif()
      endif()
      if(bad)
        list(APPEND found "  ${chain}: ${line}")
      elseif(resolved AND NOT resolved IN_LIST seen)
        list(APPEND seen "${resolved}")
        list(APPEND queue "${resolved}")
        string(MAKE_C_IDENTIFIER "${resolved}" next_key)
        set(via_${next_key} "${chain}")
      endif()
    endforeach()
  endwhile()

  if(found)
    list(JOIN found "\n" report)
    set(offences "${offences}${rule}:\n${report}\n" PARENT_SCOPE)
  endif()
  message(STATUS "${rule}: ${checked} files checked")
endfunction()

set(offences "")
# Any path component starting with SDL (SDL.h, SDL2/SDL_video.h, SDL_ttf.h) and anything under
# platform/sdl, however the path reaches it.
check_includes("The upper layers must include neither SDL nor platform/sdl"
               "(^|/)SDL|(^|/)platform/sdl/" "" app display commands rules geometry)
check_includes("The engine in platform/sdl must include no face header but platform/types.h"
               "^platform/[^/]+$" "^platform/types\\.h$" platform/sdl)

if(offences)
  message(FATAL_ERROR "${offences}")
endif()
