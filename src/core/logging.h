#pragma once
#include <QLoggingCategory>

namespace velarin {

// One category per subsystem; enable with QT_LOGGING_RULES="velarin.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcHttp)
Q_DECLARE_LOGGING_CATEGORY(lcState)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcCache)
Q_DECLARE_LOGGING_CATEGORY(lcCore)

} // namespace velarin
