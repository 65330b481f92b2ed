#include "button_helpers.h"
#include "core/logging.h"
#include "widgets/controls/button.h"
#include <QWidget>

using namespace velarin;
