#pragma once
#include "core/logging.h"

using namespace velarin;
