# The test reads the keychain past the store; it runs against the real keyring.
set_tests_properties(${TEST} PROPERTIES RESOURCE_LOCK keyring)

# The same cases without a keychain: the source built again with VELARIN_NO_KEYCHAIN, whose
# process points the session bus at an address that does not exist.
set(nokeychain ${TEST}_nokeychain)
add_executable(${nokeychain} ${src})
target_compile_definitions(${nokeychain} PRIVATE VELARIN_NO_KEYCHAIN)
target_link_libraries(${nokeychain} PRIVATE velarin_test_support)
add_dependencies(${nokeychain} velarin-service velarin_player)
add_test(NAME ${nokeychain} COMMAND ${nokeychain})
set(home ${CMAKE_BINARY_DIR}/testhome/${nokeychain})
file(MAKE_DIRECTORY ${home})
set_tests_properties(${nokeychain} PROPERTIES
  ENVIRONMENT "${VELARIN_TEST_ENV};HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache"
  TIMEOUT 300 LABELS ${area})
