# Writes the size of ninefold.wasm into ninefold.js (cmake -P, after the link), where
# web/packages.js counts what the title waits for: the mark "ninefold-wasm-bytes:0".
foreach(var JS WASM)
  if("${${var}}" STREQUAL "")
    message(FATAL_ERROR "note_wasm_size: ${var} is not set")
  endif()
endforeach()
file(SIZE "${WASM}" bytes)
file(READ "${JS}" script)
string(REGEX REPLACE "ninefold-wasm-bytes:[0-9]+" "ninefold-wasm-bytes:${bytes}" noted "${script}")
if(NOT noted MATCHES "ninefold-wasm-bytes:${bytes}")
  message(FATAL_ERROR "note_wasm_size: ${JS} has no mark for the module's size")
endif()
file(WRITE "${JS}" "${noted}")
