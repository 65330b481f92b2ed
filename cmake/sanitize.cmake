# The AddressSanitizer + UBSan build (scripts/sanitize configures it in its own directory):
# everything instrumented, at -O1 so the whole test suite still runs in minutes.
option(VELARIN_SANITIZE "Build with AddressSanitizer and UBSan (GCC or Clang)" OFF)
if(NOT VELARIN_SANITIZE)
  return()
endif()
if(MSVC)
  message(FATAL_ERROR "VELARIN_SANITIZE needs GCC or Clang")
endif()
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -O1)
add_link_options(-fsanitize=address,undefined)
# Every instrumented process carries the report filter (third-party reports named in
# tests/sanitize/asan.supp pass, any other ends the process): velarin_core brings it to the
# app, its web view module and the tests; the service gets its own copy.
set(VELARIN_SANITIZE_FILTER ${CMAKE_CURRENT_LIST_DIR}/../tests/sanitize/report_filter.cpp)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
  CALL target_sources velarin_core PRIVATE ${VELARIN_SANITIZE_FILTER})
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
  CALL target_sources velarin-service PRIVATE ${VELARIN_SANITIZE_FILTER})
