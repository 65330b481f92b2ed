#include "core/logging.h"
#include "state/flows.h"
#include "student/store.h"
