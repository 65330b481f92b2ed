# The test plays the desktop portal on a D-Bus bus of its own.
find_package(Qt6 COMPONENTS DBus)
if(Qt6DBus_FOUND)
  target_link_libraries(${TEST} PRIVATE Qt6::DBus)
endif()
