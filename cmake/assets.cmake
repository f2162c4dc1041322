# Resources beside the executables (NINEFOLD_RESOURCE_DIR), all made by a plain build:
#   Sounds/...            the committed sounds, copied
# Every picture the game reads has its transparent pixels coloured by their visible neighbours
# (ninefold-art bleed), for smooth edges under linear filtering.
#   Sprites/<path>.png    every assets/sprites/<path>.svg rasterised at its drawn size
#   Sprites/<path>.png    every labelled picture of assets/labels.txt: a frame with its word
#                         drawn in the display font
#   Sprites/reel.png/.sheet, Sprites/base.png/.sheet
#                         the two sprite sheets of assets/sheets/*.txt, tapes composed from the
#                         symbol pictures in strip order
#   Fonts/display.ttf, Fonts/body.ttf and their licence texts
# Only what changed is rebuilt. `cmake --build <dir> --target ninefold_contact_sheet` renders
# every sprite, labelled with its path, into <dir>/contact_sheet.png for review.

find_program(NINEFOLD_RSVG_CONVERT rsvg-convert)
if(NOT NINEFOLD_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: it rasterises the game's pictures. Install the "
                      "Debian package librsvg2-bin (listed in deps/debian-packages.txt; "
                      "scripts/setup.sh installs every missing package).")
endif()

find_file(NINEFOLD_DISPLAY_FONT BebasNeue-Bold.otf PATHS /usr/share/fonts PATH_SUFFIXES opentype/bebas-neue NO_DEFAULT_PATH)
find_file(NINEFOLD_DISPLAY_FONT_LICENCE copyright PATHS /usr/share/doc/fonts-bebas-neue NO_DEFAULT_PATH)
find_file(NINEFOLD_BODY_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu NO_DEFAULT_PATH)
find_file(NINEFOLD_BODY_FONT_LICENCE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH)
foreach(font_var NINEFOLD_DISPLAY_FONT NINEFOLD_DISPLAY_FONT_LICENCE NINEFOLD_BODY_FONT NINEFOLD_BODY_FONT_LICENCE)
  if(NOT ${font_var})
    message(FATAL_ERROR "${font_var} not found: install the Debian packages fonts-bebas-neue and "
                        "fonts-dejavu-core (listed in deps/debian-packages.txt).")
  endif()
endforeach()

set(NINEFOLD_ASSET_DIR ${PROJECT_SOURCE_DIR}/assets)
set(NINEFOLD_ART_WORK_DIR ${CMAKE_BINARY_DIR}/art)
set(NINEFOLD_SPRITE_DIR ${NINEFOLD_RESOURCE_DIR}/Sprites)
set(ninefold_resource_outputs)

# --- the picture tool: composes sheets and tapes, draws words, makes the contact sheet ---------
# The library is shared with the tests of the tapes (tests/art).
add_library(nf_art STATIC
  tools/art/surface.cpp tools/art/tape_strips.cpp tools/art/sheet_builder.cpp
  tools/art/label_painter.cpp tools/art/contact_sheet.cpp)
target_include_directories(nf_art PUBLIC ${PROJECT_SOURCE_DIR}/tools/art ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(nf_art PUBLIC PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PRIVATE ninefold_warnings)
add_executable(ninefold_art tools/art/main.cpp)
set_target_properties(ninefold_art PROPERTIES OUTPUT_NAME ninefold-art
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(ninefold_art PRIVATE nf_art ninefold_warnings)
# A build step, not part of the game: never built with the sanitizers, so a leak report in a
# system library cannot fail the build.
foreach(t nf_art ninefold_art)
  target_compile_options(${t} PRIVATE -fno-sanitize=all)
endforeach()
target_link_options(ninefold_art PRIVATE -fno-sanitize=all)

# --- fonts ----------------------------------------------------------------------------------------
set(font_dir ${NINEFOLD_RESOURCE_DIR}/Fonts)
set(NINEFOLD_BUILT_DISPLAY_FONT ${font_dir}/display.ttf)
set(NINEFOLD_BUILT_BODY_FONT ${font_dir}/body.ttf)
foreach(pair "${NINEFOLD_DISPLAY_FONT}|display.ttf" "${NINEFOLD_DISPLAY_FONT_LICENCE}|display-LICENSE.txt"
             "${NINEFOLD_BODY_FONT}|body.ttf" "${NINEFOLD_BODY_FONT_LICENCE}|body-LICENSE.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 src)
  list(GET pair 1 dst)
  add_custom_command(OUTPUT ${font_dir}/${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${font_dir}/${dst}
    DEPENDS ${src} COMMENT "Font ${dst}" VERBATIM)
  list(APPEND ninefold_resource_outputs ${font_dir}/${dst})
endforeach()

# ninefold_rasterise(<svg> <png> [WIDTH w HEIGHT h] [BLEED]): one picture, rebuilt when its source
# changes. BLEED (the pictures the game reads) colours its transparent pixels for smooth edges.
function(ninefold_rasterise svg png)
  cmake_parse_arguments(ARG "BLEED" "WIDTH;HEIGHT" "" ${ARGN})
  set(size)
  if(ARG_WIDTH)
    set(size -w ${ARG_WIDTH} -h ${ARG_HEIGHT})
  endif()
  get_filename_component(dir "${png}" DIRECTORY)
  file(RELATIVE_PATH shown ${CMAKE_BINARY_DIR} "${png}")
  if(ARG_BLEED)
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND ${NINEFOLD_RSVG_CONVERT} ${size} -o "${png}.drawn.png" "${svg}"
      COMMAND ninefold_art bleed "${png}.drawn.png" "${png}"
      COMMAND ${CMAKE_COMMAND} -E remove "${png}.drawn.png"
      DEPENDS "${svg}" ninefold_art COMMENT "Picture ${shown}" VERBATIM)
  else()
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND ${NINEFOLD_RSVG_CONVERT} ${size} -o "${png}" "${svg}"
      DEPENDS "${svg}" COMMENT "Picture ${shown}" VERBATIM)
  endif()
endfunction()

# --- single sprites: assets/sprites/<path>.svg -> Sprites/<path>.png -------------------------------
file(GLOB_RECURSE sprite_svgs CONFIGURE_DEPENDS ${NINEFOLD_ASSET_DIR}/sprites/*.svg)
foreach(svg IN LISTS sprite_svgs)
  file(RELATIVE_PATH rel ${NINEFOLD_ASSET_DIR}/sprites "${svg}")
  string(REGEX REPLACE "\\.svg$" ".png" rel "${rel}")
  ninefold_rasterise("${svg}" "${NINEFOLD_SPRITE_DIR}/${rel}" BLEED)
  list(APPEND ninefold_resource_outputs "${NINEFOLD_SPRITE_DIR}/${rel}")
endforeach()

# --- labelled sprites: a frame picture with a word in the display font ---------------------------
# assets/labels.txt: <resource path> | <frame under assets/frames, no .svg> | <style> | <size> | <box or -> | <text>
set(frame_pngs)
file(STRINGS ${NINEFOLD_ASSET_DIR}/labels.txt label_lines ENCODING UTF-8)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NINEFOLD_ASSET_DIR}/labels.txt)
foreach(line IN LISTS label_lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields n)
  if(NOT n EQUAL 6)
    message(FATAL_ERROR "assets/labels.txt: expected 6 fields separated by '|': ${line}")
  endif()
  set(vals)
  foreach(f IN LISTS fields)
    string(STRIP "${f}" f)
    list(APPEND vals "${f}")
  endforeach()
  list(GET vals 0 res)
  list(GET vals 1 frame)
  list(GET vals 2 style)
  list(GET vals 3 size)
  list(GET vals 4 box)
  list(GET vals 5 text)
  set(frame_png ${NINEFOLD_ART_WORK_DIR}/frames/${frame}.png)
  if(NOT frame_png IN_LIST frame_pngs)
    ninefold_rasterise(${NINEFOLD_ASSET_DIR}/frames/${frame}.svg ${frame_png})
    list(APPEND frame_pngs ${frame_png})
  endif()
  set(out "${NINEFOLD_RESOURCE_DIR}/${res}.png")
  get_filename_component(out_dir "${out}" DIRECTORY)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
    COMMAND ninefold_art label ${frame_png} ${NINEFOLD_BUILT_DISPLAY_FONT} ${style} ${size} ${box} "${text}" "${out}"
    DEPENDS ninefold_art ${frame_png} ${NINEFOLD_BUILT_DISPLAY_FONT}
    COMMENT "Labelled picture ${res}" VERBATIM)
  list(APPEND ninefold_resource_outputs "${out}")
endforeach()

# --- sprite sheets ---------------------------------------------------------------------------------
# Tape cells: the symbol pictures at tape size and the tape backgrounds.
set(cells ${NINEFOLD_ART_WORK_DIR}/cells)
set(cell_pngs)
foreach(sym cherry orange plum wm coin dia bar r7 b7 sanagi b01 b02 b03 b04 b05 b06 b07 b08 b09)
  ninefold_rasterise(${NINEFOLD_ASSET_DIR}/sprites/reel/${sym}.svg ${cells}/${sym}.png WIDTH 92 HEIGHT 92)
  list(APPEND cell_pngs ${cells}/${sym}.png)
endforeach()
foreach(digit RANGE 9)
  ninefold_rasterise(${NINEFOLD_ASSET_DIR}/sprites/reel/${digit}.svg ${cells}/${digit}.png WIDTH 90 HEIGHT 108)
  list(APPEND cell_pngs ${cells}/${digit}.png)
endforeach()
file(GLOB sheet_svgs CONFIGURE_DEPENDS ${NINEFOLD_ASSET_DIR}/sheets/*/*.svg)
foreach(svg IN LISTS sheet_svgs)
  get_filename_component(name "${svg}" NAME_WE)
  ninefold_rasterise("${svg}" ${cells}/${name}.png)
  list(APPEND cell_pngs ${cells}/${name}.png)
endforeach()
foreach(sheet reel base)
  set(desc ${NINEFOLD_ASSET_DIR}/sheets/${sheet}.txt)
  add_custom_command(OUTPUT ${NINEFOLD_SPRITE_DIR}/${sheet}.png ${NINEFOLD_SPRITE_DIR}/${sheet}.sheet
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NINEFOLD_SPRITE_DIR}
    COMMAND ninefold_art sheet ${desc} ${cells} ${NINEFOLD_SPRITE_DIR}/${sheet}.png ${NINEFOLD_SPRITE_DIR}/${sheet}.sheet
    DEPENDS ninefold_art ${desc} ${cell_pngs}
    COMMENT "Sprite sheet Sprites/${sheet}" VERBATIM)
  list(APPEND ninefold_resource_outputs ${NINEFOLD_SPRITE_DIR}/${sheet}.png ${NINEFOLD_SPRITE_DIR}/${sheet}.sheet)
endforeach()

add_custom_target(ninefold_pictures DEPENDS ${ninefold_resource_outputs})

add_custom_target(ninefold_resources ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NINEFOLD_RESOURCE_DIR}/Sounds
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/Sounds ${NINEFOLD_RESOURCE_DIR}/Sounds
  COMMENT "Copying sounds")
add_dependencies(ninefold_resources ninefold_pictures)

add_custom_target(ninefold_contact_sheet
  COMMAND ninefold_art contact ${NINEFOLD_RESOURCE_DIR} ${NINEFOLD_BUILT_BODY_FONT} ${CMAKE_BINARY_DIR}/contact_sheet.png
  DEPENDS ninefold_pictures
  COMMENT "Contact sheet ${CMAKE_BINARY_DIR}/contact_sheet.png" VERBATIM)
