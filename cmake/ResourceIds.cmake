# The resource ids, read from resources/ids.h, the one place they are written: each line
# `inline constexpr std::int32_t kNameId = N;` there sets the CMake variable kNameId to N.
set(ids_header ${PROJECT_SOURCE_DIR}/resources/ids.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ids_header})
set(id_pattern "^inline constexpr std::int32_t (k[A-Za-z0-9]+Id) = ([0-9]+);")
file(STRINGS ${ids_header} id_lines REGEX "${id_pattern}")
foreach(line IN LISTS id_lines)
  string(REGEX MATCH "${id_pattern}" matched "${line}")
  set(${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
foreach(name kBoardPictureId kSmallYellowDigit0Id kSmallBlankId kClickSoundId kDartCursorId
             kProgramIconId kLargeProgramIconId)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "resources/ids.h defines no ${name} in the form `${id_pattern}`")
  endif()
endforeach()
