# The compiler cache, when the machine has one. Its keys follow the sources, not the folder:
# paths under the source root are hashed relative to it, the working directory is not hashed,
# and the debug information names the sources relative to the root, so a clone in any folder
# reuses what another clone compiled. The precompiled header's .gch is itself cached, so its
# users hit as well (pch_defines, time_macros).
option(VELARIN_CCACHE "Compile through ccache when it is installed" ON)
# A launcher other than plain ccache, given by whoever configures, is left as it is.
if(NOT VELARIN_CCACHE OR (CMAKE_CXX_COMPILER_LAUNCHER AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$"))
  return()
endif()
find_program(VELARIN_CCACHE_PROGRAM ccache)
if(NOT VELARIN_CCACHE_PROGRAM)
  return()
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
  CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
  CCACHE_NOHASHDIR=1
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  ${VELARIN_CCACHE_PROGRAM})
if(NOT MSVC)
  add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()
