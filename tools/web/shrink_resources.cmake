# Runs shrink_resources.py over the staged resources in TO (included by web/pack_resources.cmake,
# in cmake -P). It needs Debian's python3 with python3-pil, python3-numpy and python3-scipy, and
# pngquant, optipng, zopfli, webp and vorbis-tools (deps/debian-packages-web.txt). The shrunk files are kept in
# NINEFOLD_SHRINK_CACHE (environment), or else ~/.cache/ninefold/shrunk-resources.
set(shrink_python "")
find_program(path_python python3)
foreach(candidate /usr/bin/python3 ${path_python})
  if(EXISTS "${candidate}" AND shrink_python STREQUAL "")
    execute_process(COMMAND "${candidate}" -c "import PIL, numpy, scipy"
      RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
    if(NOT missing)
      set(shrink_python "${candidate}")
    endif()
  endif()
endforeach()
if(shrink_python STREQUAL "")
  message(FATAL_ERROR "pack_resources: no python3 with PIL, numpy and scipy: install the Debian "
                      "packages of deps/debian-packages-web.txt")
endif()
foreach(tool pngquant optipng zopflipng cwebp oggenc oggdec)
  find_program(tool_${tool} ${tool})
  if(NOT tool_${tool})
    message(FATAL_ERROR "pack_resources: ${tool} not found: install the Debian packages of "
                        "deps/debian-packages-web.txt")
  endif()
endforeach()
if(DEFINED ENV{NINEFOLD_SHRINK_CACHE})
  set(shrink_cache "$ENV{NINEFOLD_SHRINK_CACHE}")
elseif(DEFINED ENV{HOME})
  set(shrink_cache "$ENV{HOME}/.cache/ninefold/shrunk-resources")
else()
  set(shrink_cache "${TO}.shrunk")
endif()
# A few processes: the build compiles beside it.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 4)
  set(cores 4)
endif()
execute_process(
  COMMAND "${shrink_python}" -B "${CMAKE_CURRENT_LIST_DIR}/shrink_resources.py" --tree "${TO}"
    --cache "${shrink_cache}" --jobs ${cores}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pack_resources: cannot make the pictures and sounds smaller")
endif()
