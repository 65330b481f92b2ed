// The embedded web view host, loaded from its module on first use, over a loopback page:
// the loading text, pop-ups refused (window.open and a clicked target=_blank link), the
// permission dialog and each answer reaching the page, and preparation failures in the
// "Error" dialog. The pages report what they saw by requesting /report?… from the server.
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

#include "app/app_context.h"
#include "fixture_server.h"
#include "screen_harness.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"

namespace {

PlainDialog* dialogNamed(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<PlainDialog*>(w); d && d->objectName() == name && d->isVisible())
            return d;
    return nullptr;
}

QStringList dialogTexts(QWidget* dialog)
{
    QStringList out;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        out << l->text();
    return out;
}

ActionButton* button(PlainDialog* dialog, const QString& text)
{
    for (ActionButton* b : dialog->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestWebView : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<ScreenHarness> app;
    QStringList reports;

    static FixtureResponse html(const QByteArray& body)
    {
        return FixtureResponse::text(200, "<!doctype html><html><body>" + body + "</body></html>",
                                     "text/html; charset=utf-8");
    }

    Page* openPage(const QString& path)
    {
        const int depth = app->navigator().depth();
        openWebView(&app->navigator(), server->url().toString() + path, QStringLiteral("Lecture"));
        if (app->navigator().depth() != depth + 1)
            return nullptr;
        return app->top();
    }

    bool waitReport(const QString& text, int timeoutMs = 30000)
    {
        return QTest::qWaitFor([&] { return reports.contains(text); }, timeoutMs);
    }

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void init()
    {
        server = std::make_unique<FixtureServer>();
        reports.clear();
        server->route("/report", [this](const FixtureRequest& r) {
            reports << QUrlQuery(QString::fromUtf8(r.query)).toString(QUrl::FullyDecoded);
            return FixtureResponse::text(200, "ok");
        });
        server->setFallback(html("fallback"));
        app = std::make_unique<ScreenHarness>(server->url());
        // The home shell's place: Back never pops the root page.
        app->navigator().push(new Page);
    }

    void cleanup()
    {
        app.reset();
        server.reset();
    }

    void errorDialogLines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("hasMessage");
        QTest::addColumn<QString>("messageLine");
        QTest::newRow("with message") << "-102" << true << "Message: refused";
        QTest::newRow("without message") << "X" << false << "Message: null";
    }

    void errorDialogLines()
    {
        QFETCH(QString, code);
        QFETCH(bool, hasMessage);
        QFETCH(QString, messageLine);
        auto* dialog = WebView::showError(
            &app->window(), code,
            hasMessage ? std::optional<QString>(QStringLiteral("refused")) : std::nullopt);
        const QString text = dialogTexts(dialog).join(u'|');
        QVERIFY2(
            text.contains(QStringLiteral("Code: ") + code + QStringLiteral("\n") + messageLine),
            qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Error")));
        QCOMPARE(dialog->buttons().size(), 1);
        QPointer<PlainDialog> guard = dialog;
        QTest::mouseClick(button(dialog, QStringLiteral("Continue")), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
    }

    void moduleLoadsOnFirstUse()
    {
        QVERIFY(!WebView::isLoaded());
        QString error;
        QVERIFY2(WebView::module(&error), qPrintable(error));
        QVERIFY(WebView::isLoaded());
    }

    void loadsThePageAndRefusesPopups()
    {
        server->route(
            "/page", html("<a id='blank' href='/popup-link' target='_blank' "
                          "style='position:fixed;left:0;top:0;"
                          "width:100%;height:100%;display:block'>open</a>"
                          "<script>"
                          "var w = window.open('/popup-open');"
                          "fetch('/report?open=' + (w === null ? 'null' : 'window'));"
                          "document.getElementById('blank').addEventListener('click', function () {"
                          "  fetch('/report?clicked=1'); });"
                          "</script>"));
        Page* page = openPage(QStringLiteral("page"));
        QVERIFY(page);
        QCOMPARE(page->metaObject()->className(), "WebViewWindows");
        // The loading text first, then the view.
        auto* loading = page->findChild<QLabel*>(QStringLiteral("webViewLoading"));
        QVERIFY(loading);
        QCOMPARE(loading->text(), QStringLiteral("Loading ..."));
        QCOMPARE(loading->font().pixelSize(), 24);
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("webView")));
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("webView"))->isVisible());
        // A transparent page never reached the window under a real display: keep it opaque.
        QObject* enginePage = nullptr;
        for (QObject* child : page->findChildren<QObject*>())
            if (child->inherits("QWebEnginePage"))
                enginePage = child;
        QVERIFY(enginePage);
        QCOMPARE(enginePage->property("backgroundColor").value<QColor>().alpha(), 255);

        QVERIFY(waitReport(QStringLiteral("open=null")));
        QSignalSpy refused(page, SIGNAL(windowRefused()));
        const qsizetype windows = QApplication::topLevelWidgets().size();

        // A real click on the target=_blank link.
        QWidget* view = page->findChild<QWidget*>(QStringLiteral("webView"));
        QWidget* surface = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
        QVERIFY(waitReport(QStringLiteral("clicked=1")));
        QTRY_COMPARE(refused.count(), 1);
        QTest::qWait(300); // a window the engine opened anyway would show up meanwhile
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        for (const FixtureRequest& r : server->requests())
            QVERIFY2(!r.path.startsWith("/popup"), r.path.constData());
        QCOMPARE(app->top(), page);
    }

    void permissionAnswersReachThePage_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("seen");
        QTest::newRow("allow") << "Allow" << int(WebView::Permission::Allow) << "perm=granted";
        QTest::newRow("deny") << "Deny" << int(WebView::Permission::Deny) << "perm=denied";
        QTest::newRow("dismissed") << "" << int(WebView::Permission::None) << "perm=default";
    }

    void permissionAnswersReachThePage()
    {
        QFETCH(QString, answer);
        QFETCH(int, expected);
        QFETCH(QString, seen);
        // The page asks, then reports what it holds after the answer.
        server->route("/perm", html("<script>"
                                    "Notification.requestPermission();"
                                    "setInterval(function () {"
                                    "  fetch('/report?perm=' + Notification.permission); }, 200);"
                                    "</script>"));
        Page* page = openPage(QStringLiteral("perm"));
        QVERIFY(page);
        PlainDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (dialog = dialogNamed(QStringLiteral("webViewPermissionDialog"))); },
            30000));
        // On the root navigator, with its two answers in order.
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(&app->navigator()));
        const QString text = dialogTexts(dialog).join(u'|');
        QVERIFY2(text.contains(QStringLiteral("WebView permission requested")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("WebView has requested permission 'Notifications'")),
                 qPrintable(text));
        QCOMPARE(dialog->buttons().size(), 2);
        QCOMPARE(dialog->buttons()[0]->text(), QStringLiteral("Deny"));
        QCOMPARE(dialog->buttons()[1]->text(), QStringLiteral("Allow"));
        QSignalSpy answered(page, SIGNAL(permissionAnswered(QString, WebView::Permission)));
        if (answer.isEmpty())
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(button(dialog, answer), Qt::LeftButton);
        QTRY_COMPARE(answered.count(), 1);
        QCOMPARE(int(answered.first().at(1).value<WebView::Permission>()), expected);
        // The page holds the answer (undecided after a dismissal).
        reports.clear();
        QVERIFY(QTest::qWaitFor([&] { return reports.size() >= 3; }, 10000));
        QVERIFY2(reports.last() == seen, qPrintable(reports.join(u',')));
    }

    void failedLoadShowsTheErrorDialog()
    {
        // A loopback port nobody listens on.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        const int depth = app->navigator().depth();
        openWebView(&app->navigator(), QStringLiteral("http://127.0.0.1:%1/").arg(port),
                    QStringLiteral("Lecture"));
        QCOMPARE(app->navigator().depth(), depth + 1);
        PlainDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (dialog = dialogNamed(QStringLiteral("webViewErrorDialog"))); }, 30000));
        const QString text = dialogTexts(dialog).join(u'|');
        QVERIFY2(text.contains(QStringLiteral("Code: -")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nMessage: ")), qPrintable(text));
        QTest::mouseClick(button(dialog, QStringLiteral("Continue")), Qt::LeftButton);
        // The page stays; Back leaves it.
        QCOMPARE(app->navigator().depth(), depth + 1);
        QVERIFY(app->navigator().back());
        QCOMPARE(app->navigator().depth(), depth);
    }
};

QTEST_MAIN(TestWebView)
#include "tst_webview.moc"
