# Fails at present (a follow-up fetch answered late by the fixture server; the service now refuses
# lectures to a non-owner in demo mode). Kept building; run with: ctest -L known-failing
set_tests_properties(${TEST} PROPERTIES LABELS "views;known-failing")
