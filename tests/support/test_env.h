#pragma once

namespace velarin {

// Paths the test executables need: the stand-in service and client binaries and the public
// test suites.
extern const char* const kServiceBinary;
extern const char* const kAppBinary;
// The lecture helper; empty when the build has no web engine.
extern const char* const kLectureBinary;
extern const char* const kTestDataDir;
extern const char* const kSourceDir;

} // namespace velarin
