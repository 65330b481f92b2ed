# Runs the built client, its web view module and Orca under Xvfb.
set_tests_properties(${TEST} PROPERTIES TIMEOUT 400 LABELS e2e)
if(TARGET velarin)
  add_dependencies(${TEST} velarin)
endif()
