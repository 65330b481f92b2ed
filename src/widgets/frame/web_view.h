#pragma once
#include <QString>
#include <QtPlugin>
#include <functional>
#include <optional>

class Navigator;
class Page;
class PlainDialog;
class QWidget;

// The embedded web view lives in its own module (velarin_webview), loaded on first use, so
// nothing but that module links the web engine and a session that never opens a web page
// never pays for it. The module hands out WebViewWindows pages through this interface.
class WebViewModule
{
public:
    virtual ~WebViewModule() = default;
    // The page showing `url` under an app bar titled `title`.
    virtual Page* createWebViewWindows(const QString& url, const QString& title) = 0;
};

#define VelarinWebViewModule_iid "org.velarin.WebViewModule/1"
Q_DECLARE_INTERFACE(WebViewModule, VelarinWebViewModule_iid)

namespace WebView {

// The module, loaded on the first call; null with the loader's reason in `error` when it
// cannot be loaded. Looked for in the build's module directory, then in "webview" beside
// the executable.
WebViewModule* module(QString* error = nullptr);
bool isLoaded();

// The answer to a page's permission request.
enum class Permission { None, Deny, Allow };

// Shows "WebView permission requested" over parent with "Deny" and "Allow";
// `answer` gets the button chosen, or None when the dialog is closed any other way.
PlainDialog* askPermission(QWidget* parent, const QString& permissionName,
                           std::function<void(Permission)> answer);

// The "Error" dialog of a failed preparation: "Code: …" and "Message: …" ("null" when there
// is no message), closed with "Continue".
PlainDialog* showError(QWidget* parent, const QString& code, const std::optional<QString>& message);

} // namespace WebView

// Pushes WebViewWindows(url, title) on the navigator. When the module cannot be loaded
// the "Error" dialog says why and nothing is pushed; without a navigator nothing happens.
void openWebView(Navigator* navigator, const QString& url, const QString& title);

namespace WebView {
// Replaces what openWebView does (screen tests record the addresses instead of starting the
// web engine); an empty opener restores the module.
using Opener = std::function<void(const QString& url, const QString& title)>;
void setOpener(Opener opener);
} // namespace WebView
