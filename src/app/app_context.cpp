#include "app/app_context.h"

#include <QtGlobal>

#include "core/reachability.h"
#include "core/url_launcher.h"
#include "plugins/image_cache.h"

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

Reachability& AppContext::reachability()
{
    if (!m_reachability)
        m_reachability = std::make_unique<SystemReachability>();
    return *m_reachability;
}

void AppContext::setReachability(std::unique_ptr<Reachability> reachability)
{
    m_reachability = std::move(reachability);
}

UrlLauncher& AppContext::urlLauncher()
{
    if (!m_urlLauncher)
        m_urlLauncher = std::make_unique<UrlLauncher>();
    return *m_urlLauncher;
}

void AppContext::setUrlLauncher(std::unique_ptr<UrlLauncher> launcher)
{
    m_urlLauncher = std::move(launcher);
}

ImageCache& AppContext::imageCache()
{
    if (!m_imageCache)
        m_imageCache = std::make_unique<ImageCache>();
    return *m_imageCache;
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
