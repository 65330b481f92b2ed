# Whole journeys through the real app, the web engine included: give them time, and build the
# app's web view module first.
set_tests_properties(${TEST} PROPERTIES TIMEOUT 900 LABELS e2e)
if(TARGET velarin_webview)
  add_dependencies(${TEST} velarin_webview)
endif()
