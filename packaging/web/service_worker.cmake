# Writes SITE_DIR/sw.js from TEMPLATE: the list of the site's files (every file in SITE_DIR but
# sw.js, and the folder itself, which serves index.html) and a cache name made of the SHA-256 of
# their names and contents, so that any change to the site gives a new name.
# Usage: cmake -DSITE_DIR=... -DTEMPLATE=... -P service_worker.cmake
file(GLOB files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(site_files "'./'")
foreach(name IN LISTS files)
  file(SHA256 ${SITE_DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND site_files ", '${name}'")
endforeach()
string(SHA256 site_hash "${digests}")
string(SUBSTRING ${site_hash} 0 16 site_hash)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
