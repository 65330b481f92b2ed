set_tests_properties(${TEST} PROPERTIES RESOURCE_LOCK keyring)
