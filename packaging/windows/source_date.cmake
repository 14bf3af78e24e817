# Run by CPack once it has staged the files and before it packs them (CPACK_PRE_BUILD_SCRIPTS):
# every staged file and folder takes the project's SOURCE_DATE_EPOCH as its time, which the zip
# records and the installer stores for each file, and the environment gets it for libarchive and
# makensis, so that two builds of one commit pack the same bytes wherever they run.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TOLVANE_SOURCE_DATE_EPOCH}")
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
execute_process(COMMAND touch --no-dereference --date=@${CPACK_TOLVANE_SOURCE_DATE_EPOCH}
                        ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${staged}
                COMMAND_ERROR_IS_FATAL ANY)
