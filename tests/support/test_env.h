#pragma once
// Paths the test executables need: the stand-in service and client binaries and the public
// test suites.
inline constexpr const char* kServiceBinary = VELARIN_SERVICE_BIN;
inline constexpr const char* kAppBinary = VELARIN_APP_BIN;
// The lecture helper; empty when the build has no web engine.
inline constexpr const char* kLectureBinary = VELARIN_LECTURE_BIN;
inline constexpr const char* kTestDataDir = VELARIN_TESTDATA_DIR;
inline constexpr const char* kSourceDir = VELARIN_SOURCE_DIR;
