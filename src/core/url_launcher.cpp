/*
 * Opens addresses through the desktop's default handler. launchExternalUrl() parses the text,
 * checks its scheme against a fixed list and asks the launcher before it opens anything.
 */
#include "core/url_launcher.h"

#include <QDesktopServices>

#include "core/logging.h"

namespace velarin {

bool UrlLauncher::canLaunch(const QUrl& url) const
{
    return url.isValid() && !url.scheme().isEmpty();
}

bool UrlLauncher::launch(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool isLaunchableScheme(const QUrl& url)
{
    // Text without a scheme, such as "www/page", has an empty one and is refused.
    static const QStringList allowed{QStringLiteral("http"),   QStringLiteral("https"),
                                     QStringLiteral("mailto"), QStringLiteral("tel"),
                                     QStringLiteral("tg"),     QStringLiteral("whatsapp")};
    return allowed.contains(url.scheme().toLower());
}

bool launchExternalUrl(UrlLauncher& launcher, const QString& text)
{
    // Strict parsing rejects malformed text instead of repairing it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (url.isValid() && isLaunchableScheme(url) && launcher.canLaunch(url) && launcher.launch(url))
        return true;
    qCWarning(lcUi).noquote() << "Could not launch " + text;
    return false;
}

} // namespace velarin
