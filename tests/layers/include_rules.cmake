# cmake -DCHECK=<check_includes.cmake> -DFIXTURE=<include_rules/src> -P include_rules.cmake
# Runs the layer include check over a small tree: allowed includes pass, crossing ones fail
# the build with the file and the header named.
cmake_minimum_required(VERSION 3.25)
set(cases
  # folder | may include | expected result | expected text
  "widgets|core|0|"
  "api|core|1|src/api/calls.cpp: \"app/app_context.h\": src/api may include only api,core"
  "api|core|1|src/api/calls.cpp: \"../core/logging.h\": include by the path under src/"
  "api|core,app|1|\"../core/logging.h\""
  "widgets||1|src/widgets/cards/card.cpp: \"core/logging.h\""
  # The student's data sits below the flows that use it.
  "student|core|1|src/student/store.cpp: \"state/flows.h\": src/student may include only student,core"
  "student|core,state|0|")
set(failures)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  list(GET parts 2 expected)
  list(LENGTH parts n)
  set(text "")
  if(n GREATER 3)
    list(GET parts 3 text)
  endif()
  if(allowed STREQUAL "")
    set(allowed_arg "${folder}")
  else()
    set(allowed_arg "${folder},${allowed}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -DFOLDER=${folder}
      -DALLOWED=${allowed_arg} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    set(got 0)
  else()
    set(got 1)
  endif()
  if(NOT got EQUAL expected)
    list(APPEND failures "${folder} (may include ${allowed}): expected ${expected}, got ${rc}:\n${out}")
  elseif(text)
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
      list(APPEND failures "${folder}: output lacks \"${text}\":\n${out}")
    endif()
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" all)
  message(FATAL_ERROR "${all}")
endif()
message(STATUS "include rules: ${CMAKE_CURRENT_LIST_FILE} passed")
