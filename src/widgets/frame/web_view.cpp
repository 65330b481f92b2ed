#include "widgets/frame/web_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QPointer>
#include <memory>

#include "core/logging.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"

namespace {

#ifndef VELARIN_WEBVIEW_MODULE_DIR
#define VELARIN_WEBVIEW_MODULE_DIR ""
#endif

QPluginLoader* loader = nullptr;
WebView::Opener opener;
WebViewModule* loaded = nullptr;

#ifndef VELARIN_WEBVIEW_FROM_BIN
#define VELARIN_WEBVIEW_FROM_BIN "webview"
#endif

QStringList candidates()
{
    // Where an install puts it (lib/velarin/webview on Linux, webview beside the exe on
    // Windows), then the build tree's own.
    QStringList dirs{QCoreApplication::applicationDirPath() + QStringLiteral("/") +
                     QStringLiteral(VELARIN_WEBVIEW_FROM_BIN)};
    const QString built = QStringLiteral(VELARIN_WEBVIEW_MODULE_DIR);
    if (!built.isEmpty())
        dirs << built;
    dirs << QCoreApplication::applicationDirPath() + QStringLiteral("/webview");
    dirs.removeDuplicates();
    QStringList files;
    for (const QString& dir : dirs)
        files << QDir(dir).filePath(QStringLiteral("velarin_webview"));
    return files;
}

} // namespace

namespace WebView {

WebViewModule* module(QString* error)
{
    if (loaded)
        return loaded;
    QString reasons;
    for (const QString& file : candidates()) {
        auto* candidate = new QPluginLoader(file);
        // The module links the web engine: keep it resident once loaded (unloading Chromium
        // is not supported).
        candidate->setLoadHints(QLibrary::PreventUnloadHint);
        if (QObject* instance = candidate->instance()) {
            if (auto* m = qobject_cast<WebViewModule*>(instance)) {
                loader = candidate;
                loaded = m;
                qCInfo(lcUi) << "web view module loaded from" << candidate->fileName();
                return loaded;
            }
            reasons += QStringLiteral("%1: not a web view module; ").arg(candidate->fileName());
        } else {
            reasons += candidate->errorString() + QStringLiteral("; ");
        }
        delete candidate;
    }
    qCWarning(lcUi) << "web view module not loaded:" << reasons;
    if (error)
        *error = reasons.isEmpty() ? QStringLiteral("no module") : reasons.chopped(2);
    return nullptr;
}

bool isLoaded()
{
    return loaded != nullptr;
}

PlainDialog* askPermission(QWidget* parent, const QString& permissionName,
                           std::function<void(Permission)> answer)
{
    auto* dialog = new PlainDialog(parent);
    dialog->setObjectName(QStringLiteral("webViewPermissionDialog"));
    dialog->setTitle(QStringLiteral("WebView permission requested"));
    dialog->setText(QStringLiteral("WebView has requested permission '%1'").arg(permissionName));
    // Each way out answers exactly once; closing without a button answers none.
    auto chosen = std::make_shared<Permission>(Permission::None);
    // The choice is recorded before the dialog closes (a closing button closes first).
    auto choose = [dialog, chosen](Permission p) {
        return [dialog, chosen, p] {
            *chosen = p;
            dialog->accept();
        };
    };
    dialog->setButtons({{QStringLiteral("Deny"), choose(Permission::Deny), false},
                        {QStringLiteral("Allow"), choose(Permission::Allow), false}});
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [chosen, answer = std::move(answer)] { answer(*chosen); });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->QDialog::open();
    return dialog;
}

PlainDialog* showError(QWidget* parent, const QString& code, const std::optional<QString>& message)
{
    const QString text = QStringLiteral("Code: %1\nMessage: %2")
                             .arg(code, message ? *message : QStringLiteral("null"));
    auto* dialog =
        PlainDialog::open(parent, QStringLiteral("Error"), text, {{QStringLiteral("Continue")}});
    dialog->setObjectName(QStringLiteral("webViewErrorDialog"));
    return dialog;
}

} // namespace WebView

void WebView::setOpener(Opener replacement)
{
    opener = std::move(replacement);
}

void openWebView(Navigator* navigator, const QString& url, const QString& title)
{
    if (opener) {
        opener(url, title);
        return;
    }
    QString error;
    WebViewModule* m = WebView::module(&error);
    if (!m) {
        WebView::showError(navigator, QStringLiteral("ModuleNotLoaded"), error);
        return;
    }
    Page* page = m->createWebViewWindows(url, title);
    if (navigator)
        navigator->push(page);
    else
        delete page;
}
