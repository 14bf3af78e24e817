# The time every package records for its files: the date of the newest entry of the project's
# changelog, as seconds since 1970 (SOURCE_DATE_EPOCH), so that two builds of one commit give the
# same bytes wherever and whenever they run. An environment's SOURCE_DATE_EPOCH wins, as
# reproducible-build tools expect.
set(_changelog "${CMAKE_CURRENT_LIST_DIR}/../packaging/debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_changelog}")
file(STRINGS "${_changelog}" _trailer REGEX "^ -- .*  [A-Z][a-z][a-z], " LIMIT_COUNT 1)
if(NOT _trailer MATCHES
   "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) \\+0000$")
  message(FATAL_ERROR "${_changelog}: the newest entry has no date in UTC (+0000)")
endif()
set(_day ${CMAKE_MATCH_1})
set(_year ${CMAKE_MATCH_3})
set(_seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months ${CMAKE_MATCH_2} _month)
# Days since 1970-01-01 of a civil date (the usual era-based formula, months counted from March).
math(EXPR _month "${_month} + 1")
if(_month LESS_EQUAL 2)
  math(EXPR _year "${_year} - 1")
  math(EXPR _m "${_month} + 9")
else()
  math(EXPR _m "${_month} - 3")
endif()
math(EXPR _era "${_year} / 400")
math(EXPR _yoe "${_year} - ${_era} * 400")
math(EXPR _doy "(153 * ${_m} + 2) / 5 + ${_day} - 1")
math(EXPR _doe "${_yoe} * 365 + ${_yoe} / 4 - ${_yoe} / 100 + ${_doy}")
math(EXPR _days "${_era} * 146097 + ${_doe} - 719468")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(TOLVANE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  math(EXPR TOLVANE_SOURCE_DATE_EPOCH "${_days} * 86400 + ${_seconds}")
endif()
