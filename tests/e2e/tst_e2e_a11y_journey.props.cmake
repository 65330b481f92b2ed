# Runs the built client and its web view module under Xvfb.
set_tests_properties(${TEST} PROPERTIES TIMEOUT 400 LABELS e2e)
if(TARGET velarin)
  add_dependencies(${TEST} velarin)
endif()
