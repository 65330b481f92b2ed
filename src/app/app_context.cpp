#include "app/app_context.h"

#include <QtGlobal>

namespace {
AppContext* g_current = nullptr;
}

AppContext::AppContext(AppConfig config, QObject* parent)
    : QObject(parent), m_config(std::move(config))
{
    Q_ASSERT_X(!g_current, "AppContext", "only one context at a time");
    g_current = this;
}

AppContext::~AppContext()
{
    if (g_current == this)
        g_current = nullptr;
}

AppContext* AppContext::current()
{
    return g_current;
}

Session& session()
{
    Q_ASSERT_X(g_current, "session()", "no AppContext");
    return g_current->session();
}
