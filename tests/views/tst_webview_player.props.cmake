# The web engine starts its own processes: give it time, and build the lecture helper first.
set_tests_properties(${TEST} PROPERTIES TIMEOUT 240)
if(TARGET velarin-lecture)
  add_dependencies(${TEST} velarin-lecture)
endif()
