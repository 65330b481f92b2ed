# Runs the service's own parts in the test's process.
target_link_libraries(${TEST} PRIVATE velarin_service_core)
