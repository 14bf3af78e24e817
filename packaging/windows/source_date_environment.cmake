# Read by CPack before it stages the files of each package (CPACK_PROJECT_CONFIG_FILE): the
# changelog's time for the tools it runs, which take SOURCE_DATE_EPOCH from the environment for
# the times they write (strip: the executable's header; libarchive: the zip's members).
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TOLVANE_SOURCE_DATE_EPOCH}")
