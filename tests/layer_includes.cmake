# Checks the include rules between the program's floors, each followed transitively through the
# project headers a file includes:
# - the upper layers stay off SDL: no source in app/, display/, commands/, rules/ or geometry/
#   includes an SDL header or a header of platform/sdl;
# - above the platform each floor includes only the floors below it, in the order rules <
#   geometry < display < commands < app; display, commands and app may use the platform's face,
#   display and commands of the resources only their ids (resources/ids.h);
# - the platform's face (platform/*.h, *.cpp) reaches its engine only through the one interface,
#   platform/engine.h: it includes nothing of platform/sdl, no SDL header, and names no SDL
#   identifier;
# - the engine does not reach up into the face: no file in platform/sdl includes a header of
#   platform/ outside platform/sdl but platform/types.h and platform/engine.h;
# - the platform includes nothing of tests/ (the test seam, tests/seam, lives there).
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

# The sources (relative to SOURCE_DIR) under each folder, in out; a folder ending in /. gives only
# the files directly in it.
function(sources_in out)
  set(all "")
  foreach(folder IN LISTS ARGN)
    set(glob GLOB_RECURSE)
    if(folder MATCHES "/\\.$")
      set(glob GLOB)
    endif()
    file(${glob} sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h"
         "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.cpp"
         "${SOURCE_DIR}/${folder}/*.cc")
    if(NOT sources)
      message(FATAL_ERROR "no sources found in ${SOURCE_DIR}/${folder}: the check would pass unseen")
    endif()
    list(APPEND all ${sources})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Follows the includes from every source named after the rule, appending offences to the variable
# offences in the caller.
function(check_includes rule forbidden allowed)
  set(queue ${ARGN})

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

# Appends to offences each line of the files that names an SDL identifier.
function(check_no_sdl_names rule)
  set(found "")
  foreach(file IN LISTS ARGN)
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "(SDL|SDLK|KMOD)_[A-Za-z0-9_]")
    foreach(line IN LISTS lines)
      list(APPEND found "  ${file}: ${line}")
    endforeach()
  endforeach()
  if(found)
    list(JOIN found "\n" report)
    set(offences "${offences}${rule}:\n${report}\n" PARENT_SCOPE)
  endif()
endfunction()

set(offences "")
# Any path component starting with SDL (SDL.h, SDL2/SDL_video.h, SDL_ttf.h) and anything under
# platform/sdl, however the path reaches it.
set(sdl_or_engine "(^|/)SDL|(^|/)platform/sdl/")
sources_in(upper app display commands rules geometry)
check_includes("The upper layers must include neither SDL nor platform/sdl" "${sdl_or_engine}" ""
               ${upper})

# Each floor above the platform includes only the floors below it (allowed: exceptions).
function(check_floor floor above allowed)
  sources_in(sources ${floor})
  check_includes("${floor}/ must include no floor above it" "^(${above})/" "${allowed}" ${sources})
  set(offences "${offences}" PARENT_SCOPE)
endfunction()
set(ids "^resources/ids\\.h$")
check_floor(rules "geometry|display|commands|app|platform|resources" "")
check_floor(geometry "display|commands|app|platform|resources" "")
check_floor(display "commands|app|resources" "${ids}")
check_floor(commands "app|resources" "${ids}")

sources_in(face platform/.)
check_includes("The face must reach the engine only through platform/engine.h"
               "${sdl_or_engine}|^(rules|geometry|display|commands|app|resources)/" "" ${face})
check_no_sdl_names("The face must name no SDL identifier" ${face})

sources_in(engine platform/sdl)
check_includes("The engine must include no face header but platform/types.h and platform/engine.h"
               "^platform/[^/]+$" "^platform/(types|engine)\\.h$" ${engine})

# The platform that ships holds no test code: nothing in it includes the test seam or a test file.
sources_in(platform platform)
check_includes("The platform must include nothing of tests/" "^tests/" "" ${platform})

if(offences)
  message(FATAL_ERROR "${offences}")
endif()
