# Edits a stopped service's database file, to make one like an earlier service left.
find_package(SQLite3 REQUIRED)
target_link_libraries(${TEST} PRIVATE SQLite::SQLite3)
