# The web engine starts its own processes: give it time, and build the module first.
set_tests_properties(${TEST} PROPERTIES TIMEOUT 240)
if(TARGET velarin_webview)
  add_dependencies(${TEST} velarin_webview)
endif()
