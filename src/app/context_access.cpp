// Free functions declared in core whose answer depends on the running AppContext.
#include "app/app_context.h"
#include "core/platform.h"
#include "core/url_launcher.h"

Platform currentPlatform()
{
    const auto* context = AppContext::current();
    const Platform target = compileTargetPlatform();
    return context ? platformFromName(context->config().platform, target) : target;
}

bool launchExternalUrl(const QString& url)
{
    Q_ASSERT_X(AppContext::current(), "launchExternalUrl", "no AppContext");
    return launchExternalUrl(AppContext::current()->urlLauncher(), url);
}
