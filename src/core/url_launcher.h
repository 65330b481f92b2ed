#pragma once
#include <QString>
#include <QUrl>

namespace velarin {

// Opens addresses in the system's default handler. Tests swap in a recording launcher
// (the launcher is handed to those that open links), so no test ever opens a browser.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;
    virtual bool canLaunch(const QUrl& url) const;
    virtual bool launch(const QUrl& url); // QDesktopServices::openUrl
};

// Addresses that come from the service may only use these schemes: http, https, mailto,
// tel, tg, whatsapp. Anything else (file:, custom local handlers) is refused.
bool isLaunchableScheme(const QUrl& url);

// Opens an address from the service: refused schemes and addresses the launcher cannot
// open log "Could not launch <url>" and change nothing on screen. Returns whether it opened.
bool launchExternalUrl(UrlLauncher& launcher, const QString& url);

} // namespace velarin
