/*
 * Turns macros set by the build into the path constants that the test code uses.
 */
#include "test_env.h"

namespace velarin {

const char* const kServiceBinary = VELARIN_SERVICE_BIN;
const char* const kAppBinary = VELARIN_APP_BIN;
const char* const kLectureBinary = VELARIN_LECTURE_BIN;
const char* const kTestDataDir = VELARIN_TESTDATA_DIR;
const char* const kSourceDir = VELARIN_SOURCE_DIR;

} // namespace velarin
