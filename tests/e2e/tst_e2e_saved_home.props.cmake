# Three starts of the real app over one install.
set_tests_properties(${TEST} PROPERTIES TIMEOUT 600 LABELS e2e)
