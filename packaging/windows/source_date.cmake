# Run by CPack once it has staged the files and before it packs them (CPACK_PRE_BUILD_SCRIPTS):
# every staged file and folder takes the changelog's time, which the installer stores for each
# file and the zip records, so that two builds of one commit pack the same bytes wherever and
# whenever they run.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
execute_process(COMMAND touch --no-dereference --date=@${CPACK_TOLVANE_SOURCE_DATE_EPOCH}
                        ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${staged}
                COMMAND_ERROR_IS_FATAL ANY)
