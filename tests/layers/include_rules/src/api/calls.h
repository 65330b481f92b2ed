#pragma once
#include "core/logging.h"
