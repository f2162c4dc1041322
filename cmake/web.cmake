# The web build (configured by `emcmake cmake --preset web`, see scripts/web.sh): the same game
# libraries compiled by Emscripten against the libraries scripts/web-deps.sh built from Debian's
# sources. The pictures, sheets and fonts are made by a desktop build of the resources
# (NINEFOLD_WEB_RESOURCES); the simulator, the tests, the benchmarks and the tools stay on the
# desktop.

set(NINEFOLD_WEB_DEPS "" CACHE PATH "Prefix of the web libraries (printed by scripts/web-deps.sh)")
set(NINEFOLD_WEB_RESOURCES "" CACHE PATH "A desktop build's resources folder (<build>/bin/resources)")
set(NINEFOLD_WEB_SITE ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the site is assembled")
if(NOT EXISTS "${NINEFOLD_WEB_DEPS}/.complete")
  message(FATAL_ERROR "NINEFOLD_WEB_DEPS='${NINEFOLD_WEB_DEPS}' is not a finished prefix of the "
                      "web libraries: run scripts/web-deps.sh (or scripts/web.sh) first.")
endif()
if(NOT EXISTS "${NINEFOLD_WEB_RESOURCES}/Sprites")
  message(FATAL_ERROR "NINEFOLD_WEB_RESOURCES='${NINEFOLD_WEB_RESOURCES}' holds no built "
                      "resources: build the desktop target ninefold_resources first (scripts/web.sh does).")
endif()

# C++ exceptions are caught (a damaged save is reported, not fatal), with WebAssembly's own
# exception handling (every current browser has it): smaller and quicker than Emscripten's
# JavaScript-based kind, which wraps every call that may throw.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The web build's C++ library has only the pre-standard coroutine header (platform/compat); clang
# 14 takes coroutines written against it and warns that later versions will not.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# The web libraries as the targets the desktop build gets from pkg-config.
function(ninefold_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib IN LISTS ARGN)
    list(APPEND paths ${NINEFOLD_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${NINEFOLD_WEB_DEPS}/include;${NINEFOLD_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${paths}")
endfunction()
ninefold_web_library(PkgConfig::SDL2 SDL2)
ninefold_web_library(PkgConfig::SDL2_IMAGE SDL2_image webp)
ninefold_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
ninefold_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
ninefold_web_library(PkgConfig::SQLITE3 sqlite3)
# One thread in the browser: nothing to link for threads.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# CLI11 is header-only: its headers alone (the host's include folder holds the desktop's C
# library too, which must not be seen).
find_path(NINEFOLD_CLI11_DIR CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT NINEFOLD_CLI11_DIR)
  message(FATAL_ERROR "CLI11 headers not found: install the Debian package libcli11-dev.")
endif()
set(cli11_dir ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${cli11_dir})
file(CREATE_LINK ${NINEFOLD_CLI11_DIR}/CLI ${cli11_dir}/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${cli11_dir})

# The resources come ready-made from the desktop build; what the packages hold is staged from
# them (web/pack_resources.cmake) into NINEFOLD_PACKED_RESOURCES.
find_program(NINEFOLD_PYFTSUBSET pyftsubset)
if(NOT NINEFOLD_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install the Debian package fonttools "
                      "(deps/debian-packages-web.txt).")
endif()
set(NINEFOLD_RESOURCE_DIR ${NINEFOLD_WEB_RESOURCES})
set(NINEFOLD_PACKED_RESOURCES ${CMAKE_BINARY_DIR}/packed-resources)
set(NINEFOLD_PACKED_STAMP ${CMAKE_BINARY_DIR}/packed-resources.stamp)
file(GLOB_RECURSE web_resource_files CONFIGURE_DEPENDS ${NINEFOLD_WEB_RESOURCES}/*)
# The staged resources go into the packages web/packages.txt lists (ninefold-<name>.data), with
# the list of their files that the game's module carries (ninefold-packages.js).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(NINEFOLD_PACKAGES_DIR ${CMAKE_BINARY_DIR}/packages)
add_custom_command(OUTPUT ${NINEFOLD_PACKED_STAMP}
  COMMAND ${CMAKE_COMMAND} -DFROM=${NINEFOLD_WEB_RESOURCES} -DTO=${NINEFOLD_PACKED_RESOURCES}
    -DSUBSET=${NINEFOLD_PYFTSUBSET} -P ${PROJECT_SOURCE_DIR}/web/pack_resources.cmake
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web/pack_packages.py
    --list ${PROJECT_SOURCE_DIR}/web/packages.txt --from ${NINEFOLD_PACKED_RESOURCES}
    --to ${NINEFOLD_PACKAGES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${NINEFOLD_PACKED_STAMP}
  DEPENDS ${web_resource_files} ${PROJECT_SOURCE_DIR}/web/pack_resources.cmake
    ${PROJECT_SOURCE_DIR}/tools/web/shrink_resources.cmake ${PROJECT_SOURCE_DIR}/tools/web/shrink_resources.py ${PROJECT_SOURCE_DIR}/tools/web/resource_measures.py
    ${PROJECT_SOURCE_DIR}/web/packages.txt ${PROJECT_SOURCE_DIR}/tools/web/pack_packages.py
  COMMENT "Resources to pack" VERBATIM)
add_custom_target(ninefold_resources DEPENDS ${NINEFOLD_PACKED_STAMP})
