# Whole journeys through the real app, the lecture helper included: give them time, and build
# the helper first.
set_tests_properties(${TEST} PROPERTIES TIMEOUT 900 LABELS e2e)
if(TARGET velarin-lecture)
  add_dependencies(${TEST} velarin-lecture)
endif()
