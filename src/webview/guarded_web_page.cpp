/*
 * Turns a request for a new window into a log line and a windowRefused signal; the null return
 * makes the engine drop the request.
 */
#include "guarded_web_page.h"

#include <QWebEngineSettings>

#include "core/logging.h"

GuardedWebPage::GuardedWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
}

QWebEnginePage* GuardedWebPage::createWindow(WebWindowType type)
{
    qCInfo(lcUi) << "web page asked for a new window of type" << type << "- refused";
    Q_EMIT windowRefused();
    return nullptr;
}
