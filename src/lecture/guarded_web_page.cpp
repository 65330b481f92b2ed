/*
 * Holds a web page to its window and its root addresses by overriding two decisions the engine
 * asks of it. Each refusal is logged and signalled.
 */
#include "guarded_web_page.h"

#include <QWebEngineSettings>

#include "core/log_privacy.h"
#include "core/logging.h"
#include "lecture_link/lecture_protocol.h"

namespace velarin {

GuardedWebPage::GuardedWebPage(QList<QUrl> roots, QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), m_roots(std::move(roots))
{
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
}

QWebEnginePage* GuardedWebPage::createWindow(WebWindowType type)
{
    // Returning null tells the engine that there is no page to load the link into.
    qCInfo(lcUi) << "web page asked for a new window of type" << type << "- refused";
    Q_EMIT windowRefused();
    return nullptr;
}

bool GuardedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Only the main frame is held to the roots; frames within the page may load other addresses.
    if (!isMainFrame || LectureProtocol::isAllowed(url, m_roots))
        return true;
    qCWarning(lcUi).noquote() << "web page navigation outside the roots refused:"
                              << LogPrivacy::address(url) << type;
    Q_EMIT navigationRefused(url);
    return false;
}

} // namespace velarin
