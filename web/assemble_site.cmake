# Assembles the site (cmake -P, from web/CMakeLists.txt): the game's three files, the page, the
# outside pages, the icons, and a service worker that lists every file of this build under a
# version made from their contents, so a new build replaces the old cache as a whole.
foreach(var SITE GAME_DIR PAGE_DIR PAGES ICONS SHOTS WORKER)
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

file(COPY "${GAME_DIR}/ninefold.js" "${GAME_DIR}/ninefold.wasm" "${GAME_DIR}/ninefold.data"
  DESTINATION "${SITE}")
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
set(FILES "    \"./\"")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" hash)
  string(APPEND listing "${f} ${hash}\n")
  # The install sheet's pictures are the browser's to fetch when it shows the sheet; a player's
  # offline copy does not carry them.
  if(NOT f MATCHES "^screenshots/")
    string(APPEND FILES ",\n    \"${f}\"")
  endif()
endforeach()
string(SHA256 VERSION "${listing}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
configure_file("${WORKER}" "${SITE}/sw.js" @ONLY)
file(WRITE "${SITE}/version.txt" "${VERSION}\n")
message(STATUS "Site ${SITE}: version ${VERSION}")
