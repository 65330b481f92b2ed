# Starts the built client as a second process over the same install.
set_tests_properties(${TEST} PROPERTIES RESOURCE_LOCK keyring)
add_dependencies(${TEST} velarin)
