/*
 * Defines the categories with an info threshold, so debug lines stay off until logging rules
 * enable them.
 */
#include "core/logging.h"

namespace velarin {

Q_LOGGING_CATEGORY(lcHttp, "velarin.http", QtInfoMsg)
Q_LOGGING_CATEGORY(lcState, "velarin.state", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "velarin.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCache, "velarin.cache", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCore, "velarin.core", QtInfoMsg)

} // namespace velarin
