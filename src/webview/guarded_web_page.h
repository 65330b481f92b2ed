#pragma once
#include <QWebEnginePage>

// A page that never opens another window: window.open() is already refused by the settings,
// and a clicked target=_blank link, which still reaches createWindow, gets no window either.
class GuardedWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit GuardedWebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

Q_SIGNALS:
    void windowRefused();

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
};
