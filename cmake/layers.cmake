# The client's layers, each a library that links only the layers below it:
#   core <- student, lecture_link;  core, models <- api;  api, student <- state;
#   state, lecture_link <- ui (pictures, widgets, screens) <- app
# and a check, run before a layer compiles, that its sources include no header of a layer above.

# Shared by default so the many test executables link fast; the fuzz build makes them static.
set(VELARIN_LAYER_TYPE SHARED CACHE STRING "Library type of the client's layers (SHARED or STATIC)")
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH VELARIN_PROJECT_ROOT)
set(VELARIN_SOURCE_ROOT ${VELARIN_PROJECT_ROOT}/src)
set(VELARIN_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

# velarin_add_layer(<target> [SOURCES <files>...])
function(velarin_add_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  add_library(${target} ${VELARIN_LAYER_TYPE} ${arg_SOURCES})
  set_property(GLOBAL APPEND PROPERTY VELARIN_LAYERS ${target})
  # Beside the executable in the build tree, where Windows looks for DLLs.
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR} LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_include_directories(${target} PUBLIC ${VELARIN_SOURCE_ROOT})
  if(VELARIN_LAYER_TYPE STREQUAL "SHARED" AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # A call into a layer the library does not link fails here, not in the executable.
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# velarin_layer_sources(<target> FOLDER <folder under src> MAY_INCLUDE <folders>... SOURCES <files>...)
# Adds the sources of one folder to a layer. They may include headers of their own folder and of
# the folders listed (by their path under src/, e.g. "core/logging.h"); an include of any other
# folder of src/ fails the build.
function(velarin_layer_sources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "MAY_INCLUDE;SOURCES")
  target_sources(${target} PRIVATE ${arg_SOURCES})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${arg_FOLDER}.includes-checked)
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
  string(REPLACE ";" "," allowed "${arg_FOLDER};${arg_MAY_INCLUDE}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${VELARIN_SOURCE_ROOT} -DFOLDER=${arg_FOLDER}
      -DALLOWED=${allowed} -P ${VELARIN_INCLUDE_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${VELARIN_INCLUDE_CHECK}
    COMMENT "Checking the includes of src/${arg_FOLDER}"
    VERBATIM)
  string(REPLACE "/" "_" name "${target}_${arg_FOLDER}_includes")
  add_custom_target(${name} DEPENDS ${stamp})
  add_dependencies(${target} ${name})
endfunction()
