# Resources beside the executables: committed sounds copied, sprites rasterised from SVG.
add_custom_target(ninefold_resources ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NINEFOLD_RESOURCE_DIR}/Sounds
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/Sounds ${NINEFOLD_RESOURCE_DIR}/Sounds
  COMMENT "Copying sounds")
