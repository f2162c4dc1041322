# Assembles the site (cmake -P, from web/CMakeLists.txt): the game's files (its module and the packages of its resources), the page, the
# outside pages, the icons, and a service worker that lists every file of this build with its
# SHA-256 under a version made from their contents, so a new build replaces the old cache as a
# whole.
#
# The game's files (ninefold.js, ninefold.wasm, the data packages) get names made from their
# contents (ninefold.<16 hex digits>.wasm), so a host may let browsers keep them for a year: a new
# build's file has a new name. files.js maps each plain name to this build's, for the page's
# Module.locateFile. Everything that compresses gets brotli and gzip copies beside it
# (tools/web/precompress.py) for a host to send as they are.
foreach(var SITE GAME_FILES PAGE_DIR PAGES ICONS SHOTS WORKER PYTHON PRECOMPRESS)
  if("${${var}}" STREQUAL "")
    message(FATAL_ERROR "assemble_site: ${var} is not set")
  endif()
endforeach()
# Only a folder that is a site already (or empty, or new) is emptied.
if(EXISTS "${SITE}")
  file(GLOB existing "${SITE}/*")
  if(existing AND NOT EXISTS "${SITE}/index.html")
    message(FATAL_ERROR "assemble_site: ${SITE} holds files but no site; not touching it")
  endif()
  file(REMOVE_RECURSE "${SITE}")
endif()
file(MAKE_DIRECTORY "${SITE}/icons")

# GAME_FILES: the game's files, separated by "|".
string(REPLACE "|" ";" game_files "${GAME_FILES}")
set(map "")
foreach(path IN LISTS game_files)
  get_filename_component(name "${path}" NAME)
  string(REGEX MATCH "^(.*)(\\.[^.]+)$" _ "${name}")
  file(SHA256 "${path}" hash)
  string(SUBSTRING "${hash}" 0 16 hash)
  set(hashed "${CMAKE_MATCH_1}.${hash}${CMAKE_MATCH_2}")
  file(COPY_FILE "${path}" "${SITE}/${hashed}")
  string(APPEND map "  \"${name}\": \"${hashed}\",\n")
endforeach()
string(REGEX REPLACE ",\n$" "\n" map "${map}")
file(WRITE "${SITE}/files.js"
  "// This build's names of the game's files (web/assemble_site.cmake): Module.locateFile's map.\n"
  "self.ninefoldFiles = {\n${map}};\n")
file(GLOB page_files "${PAGE_DIR}/*")
file(COPY ${page_files} DESTINATION "${SITE}")
file(COPY "${PAGES}" DESTINATION "${SITE}")
file(GLOB icon_files "${ICONS}/*.png")
file(COPY ${icon_files} DESTINATION "${SITE}/icons")
file(GLOB shot_files "${SHOTS}/*.png")
file(COPY ${shot_files} DESTINATION "${SITE}/screenshots")

file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(listing "")
set(FILES "")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" hash)
  string(APPEND listing "${f} ${hash}\n")
  # The install sheet's pictures are the browser's to fetch when it shows the sheet; a player's
  # offline copy does not carry them.
  if(f MATCHES "^screenshots/")
    continue()
  endif()
  # The site's address itself is its page.
  if(f STREQUAL "index.html")
    string(APPEND FILES "    [\"./\", \"${hash}\"],\n")
  endif()
  string(APPEND FILES "    [\"${f}\", \"${hash}\"],\n")
endforeach()
string(REGEX REPLACE ",\n$" "" FILES "${FILES}")
# The worker's own code is part of the build: a change to it is a new version too.
file(SHA256 "${WORKER}" hash)
string(APPEND listing "sw.js.in ${hash}\n")
string(SHA256 VERSION "${listing}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
configure_file("${WORKER}" "${SITE}/sw.js" @ONLY)
file(WRITE "${SITE}/version.txt" "${VERSION}\n")
execute_process(COMMAND "${PYTHON}" "${PRECOMPRESS}" "${SITE}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "assemble_site: the compressed copies could not be made")
endif()
message(STATUS "Site ${SITE}: version ${VERSION}")
