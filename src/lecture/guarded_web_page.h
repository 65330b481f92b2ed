#pragma once
#include <QList>
#include <QUrl>
#include <QWebEnginePage>

namespace velarin {

// A page that never opens another window and never leaves its roots: window.open() is already
// refused by the settings, a clicked target=_blank link, which still reaches createWindow, gets
// no window either, and the main frame goes to no address outside the roots.
class GuardedWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    GuardedWebPage(QList<QUrl> roots, QWebEngineProfile* profile, QObject* parent = nullptr);

Q_SIGNALS:
    void windowRefused();
    void navigationRefused(const QUrl& url);

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QList<QUrl> m_roots;
};

} // namespace velarin
