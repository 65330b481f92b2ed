# A whole journey through the real app at the largest text size.
set_tests_properties(${TEST} PROPERTIES TIMEOUT 600 LABELS e2e)
