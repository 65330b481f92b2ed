#include "api/calls.h"
#include "../core/logging.h"
#include "app/app_context.h"
#include <app/not_ours.h>

using namespace velarin;
