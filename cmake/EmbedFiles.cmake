# embed_files(<target> FUNCTION <name> ENTRIES <key> <file> [<key> <file> ...])
#
# Makes a static library <target> whose header <target>.h declares
# `std::span<const EmbeddedFile> <name>()`, returning the bytes of each file under its key.
# The files may be outputs of other custom commands; they are embedded whenever they change.
# The tool is TOLVANE_EMBED_TOOL: the native one, also in a cross build.
function(embed_files target)
  cmake_parse_arguments(PARSE_ARGV 1 EMBED "" "FUNCTION" "ENTRIES")
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded)
  set(files)
  list(LENGTH EMBED_ENTRIES count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 1 ${last} 2)
    list(GET EMBED_ENTRIES ${i} file)
    list(APPEND files ${file})
  endforeach()
  add_custom_command(
    OUTPUT ${out_dir}/${target}.cpp ${out_dir}/${target}.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${TOLVANE_EMBED_TOOL} ${out_dir} ${target} ${EMBED_FUNCTION} ${EMBED_ENTRIES}
    DEPENDS ${TOLVANE_EMBED_TOOL} ${files}
    COMMENT "Embedding ${target}"
    VERBATIM)
  add_library(${target} STATIC ${out_dir}/${target}.cpp)
  target_include_directories(${target} PUBLIC ${out_dir})
  target_link_libraries(${target} PUBLIC tolvane_embedded_file)
endfunction()
