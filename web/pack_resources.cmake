# Stages the resources the web build packs into its packages (cmake -P, from cmake/web.cmake):
# the desktop build's resources less the outside pages (the site serves those as pages of their
# own), with the fonts cut down to the characters the game can draw (Latin letters, digits and
# punctuation): the same letters, a tenth of the download.
foreach(var FROM TO SUBSET)
  if("${${var}}" STREQUAL "")
    message(FATAL_ERROR "pack_resources: ${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE "${TO}")
file(MAKE_DIRECTORY "${TO}")
file(GLOB entries RELATIVE "${FROM}" "${FROM}/*")
foreach(entry IN LISTS entries)
  if(NOT entry STREQUAL "Pages")
    file(COPY "${FROM}/${entry}" DESTINATION "${TO}")
  endif()
endforeach()
file(GLOB fonts "${TO}/Fonts/*.ttf")
foreach(font IN LISTS fonts)
  execute_process(
    COMMAND "${SUBSET}" "${font}" "--output-file=${font}.cut"
      "--unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC"
      "--layout-features=*" "--name-IDs=*" "--name-languages=*" "--notdef-outline"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "pack_resources: cannot cut ${font}")
  endif()
  file(RENAME "${font}.cut" "${font}")
endforeach()
# The pictures and sounds, made smaller where that cannot be seen or heard, each measured against
# what it replaces (tools/web/shrink_resources.py; kept by content hash, so a rebuild is quick).
include("${CMAKE_CURRENT_LIST_DIR}/../tools/web/shrink_resources.cmake")
