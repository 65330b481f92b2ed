# Runs itself under xvfb-run with the lecture helper: give it time, and build the helper first.
set_tests_properties(${TEST} PROPERTIES TIMEOUT 240)
if(TARGET velarin-lecture)
  add_dependencies(${TEST} velarin-lecture)
endif()
