#pragma once
#include <QPointer>

#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"

class GuardedWebPage;
class QLabel;
class QStackedWidget;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

// One web address in the embedded web view under an app bar with a title. Shows
// "Loading ..." until the address has been handed to the view. The page runs in its own
// off-the-record profile (no cookies or cache on disk), may not open windows, and asks the
// student before it gets a permission. A failed preparation (the render process not
// starting or dying before the first load ends, the address failing to load) shows the
// "Error" dialog; the page stays and Back leaves it.
class WebViewWindows : public Page
{
    Q_OBJECT
public:
    WebViewWindows(const QString& url, const QString& title, QWidget* parent = nullptr);
    ~WebViewWindows() override;

    QString url() const { return m_url; }
    bool isInitialized() const;

Q_SIGNALS:
    // For whoever watches the page (tests, logs).
    void windowRefused();
    void permissionAnswered(const QString& permission, WebView::Permission answer);
    void preparationFailed(const QString& code, const QString& message);

private:
    void prepare();
    void fail(const QString& code, const std::optional<QString>& message);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);

    QString m_url;
    QStackedWidget* m_stack;
    QLabel* m_loading;
    QWebEngineProfile* m_profile;
    GuardedWebPage* m_page;
    QWebEngineView* m_view = nullptr;
    bool m_preparing = true;
};
