/*
 * Opens web addresses as lecture pages and builds the permission and error dialogs. openWebView
 * turns first to the file-wide opener, which setOpener and setLectureOpener both write, so the
 * later call wins and stays in force until an empty one clears it. With no opener it pushes a
 * LecturePage, handing on the host, whose program and roots hostFor takes from the configuration.
 */
#include "widgets/frame/web_view.h"

#include <memory>

#include "core/app_config.h"
#include "core/install_layout.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/lecture_page.h"
#include "widgets/frame/navigator.h"

namespace velarin {

namespace {

WebView::LectureOpener opener;

} // namespace

namespace WebView {

Host hostFor(const AppConfig& config)
{
    const QString program = config.lectureHelper.isEmpty()
                                ? InstallLayout::ofThisProcess().lectureHelper()
                                : config.lectureHelper;
    return {program,
            {config.serviceRoot, config.videoPageRoot, config.youtubeEmbedRoot,
             config.youtubeLinkRoot}};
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
    // finished is emitted however the dialog ends, so this one connection serves the buttons and
    // Esc alike. Allow stores its value and then accepts, while Esc leaves the initial None. The
    // value is shared because the button closures and this slot outlive the function.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [chosen, answer = std::move(answer)] { answer(*chosen); });
    // The dialog deletes itself on closing, so the returned pointer is good only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once, and the answer comes later through the callback. The base class is named
    // because PlainDialog has an open of its own, used in showError.
    dialog->QDialog::open();
    return dialog;
}

PlainDialog* showError(QWidget* parent, const QString& code, const std::optional<QString>& message)
{
    // Both places are filled in one pass, so a "%1" inside the code or message stays as it is.
    const QString text = QStringLiteral("Code: %1\nMessage: %2")
                             .arg(code, message ? *message : QStringLiteral("null"));
    auto* dialog =
        PlainDialog::open(parent, QStringLiteral("Error"), text, {{QStringLiteral("Continue")}});
    dialog->setObjectName(QStringLiteral("webViewErrorDialog"));
    return dialog;
}

void setOpener(Opener replacement)
{
    // An empty function must not be wrapped: the lambda would make opener look set, and calling it
    // would throw std::bad_function_call.
    if (!replacement) {
        opener = {};
        return;
    }
    opener = [replacement = std::move(replacement)](const QString& url, const QString& title,
                                                    const std::optional<Lecture>&) {
        replacement(url, title);
    };
}

void setLectureOpener(LectureOpener replacement)
{
    opener = std::move(replacement);
}

} // namespace WebView

void openWebView(Navigator* navigator, const WebView::Host& host, const QString& url,
                 const QString& title, const std::optional<WebView::Lecture>& lecture)
{
    // Checked before the navigator, so a replacement is called even when navigator is null.
    if (opener) {
        opener(url, title, lecture);
        return;
    }
    if (navigator)
        navigator->push(new LecturePage(host, url, title, lecture));
}

} // namespace velarin
