#include "student/store.h"
#include "core/logging.h"
#include "state/flows.h"

using namespace velarin;
