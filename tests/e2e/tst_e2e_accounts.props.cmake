# Two whole journeys per row through the real app (the web view is replaced by a recorder).
set_tests_properties(${TEST} PROPERTIES TIMEOUT 600 LABELS e2e)
