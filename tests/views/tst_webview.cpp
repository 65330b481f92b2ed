// The lecture page through its helper process (velarin-lecture) over a loopback page, on the
// offscreen platform (where the helper's window cannot be embedded and shows as its own): the
// loading text, the helper started for the page and ended with it, addresses outside the
// roots or of other schemes refused, pop-ups refused, the permission dialog and each answer
// reaching the page, and preparation failures in the "Error" dialog (a failed load, a helper
// that cannot start, a helper killed under the page) while the client lives on. The pages
// report what they saw by requesting /report?… from the server. Embedding the helper's window
// under X11 is tested in tst_webview_embed.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <csignal>

#include "fixture_server.h"
#include "screen_harness.h"
#include "test_env.h"
#include "widget_probes.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/lecture_page.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"

using namespace velarin;

namespace {

// Gathers the text of each label at any depth below the dialog. Callers join the list with '|', so
// an expected string that holds a line break, such as "Code: X\nMessage: null", can match only
// when both lines sit in one label.
QStringList dialogTexts(QWidget* dialog)
{
    QStringList out;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        out << l->text();
    return out;
}

// Finds a button by its exact text, or gives nullptr. Callers pass the result straight to a mouse
// click, so the text must be the one the dialog shows.
ActionButton* button(PlainDialog* dialog, const QString& text)
{
    for (ActionButton* b : dialog->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Looks the process up in /proc, so this works on Linux only. A process that has ended but has not
// been waited for still has its entry there, so false also means that its parent has collected it.
// A pid of 0, as a page without a helper gives, counts as not running.
bool processRuns(qint64 pid)
{
    return pid > 0 && QDir(QStringLiteral("/proc/%1").arg(pid)).exists();
}

} // namespace

// Each test, and each data row of a test, gets its own server and client from init(). What a page
// sees comes back through the server: its script requests /report, the handler puts the decoded
// query in `reports`, and waitReport() watches that list.
class TestWebView : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<ScreenHarness> app;
    QStringList reports;

    // Wraps a fragment in a minimal page with status 200. Scripts in the fragment run as the page
    // loads, so a report from one shows that the page really loaded.
    static FixtureResponse html(const QByteArray& body)
    {
        return FixtureResponse::text(200, "<!doctype html><html><body>" + body + "</body></html>",
                                     "text/html; charset=utf-8");
    }

    // The usual helper, with the whole fixture server as its one allowed root. Tests of refusals
    // and failures build or alter a Host of their own.
    WebView::Host host() const { return {QString::fromUtf8(kLectureBinary), {server->url()}}; }

    LecturePage* openPage(const QString& url, const WebView::Host& helper)
    {
        const int depth = app->navigator().depth();
        openWebView(&app->navigator(), helper, url, QStringLiteral("Lecture"));
        // If nothing was pushed, the top page is an earlier one, and the cast below could pass off
        // an old LecturePage as the new one. The callers therefore check for nullptr first.
        if (app->navigator().depth() != depth + 1)
            return nullptr;
        return qobject_cast<LecturePage*>(app->top());
    }

    // The path has no leading slash, because it is appended to the server's address: "page" is
    // answered by the "/page" route.
    LecturePage* openPage(const QString& path)
    {
        return openPage(server->url().toString() + path, host());
    }

    // Compares whole reports, so "loaded=1" does not match a longer query. A report already in the
    // list satisfies the wait at once, so a test that waits for the same text twice must clear
    // `reports` in between.
    bool waitReport(const QString& text, int timeoutMs = 30000)
    {
        return QTest::qWaitFor([&] { return reports.contains(text); }, timeoutMs);
    }

    // The "Error" dialog's text once it shows (empty if it never does); closed with Continue.
    static QString errorShown()
    {
        // The condition below assigns this on each try, so once the wait succeeds it holds the
        // dialog that was found.
        PlainDialog* dialog = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (dialog = dialogNamed(QStringLiteral("webViewErrorDialog"))); },
                30000))
            return {};
        // Read before the click, since Continue closes the dialog and its labels go with it.
        const QString text = dialogTexts(dialog).join(u'|');
        QTest::mouseClick(button(dialog, QStringLiteral("Continue")), Qt::LeftButton);
        return text;
    }

    // The page stays after a failure; Back leaves it.
    void backLeaves(int depth)
    {
        // `depth` is the depth before the page was opened. If that was 1, the failed page must
        // still make it 2, and Back must bring it to 1 again.
        QCOMPARE(app->navigator().depth(), depth + 1);
        QVERIFY(app->navigator().back());
        QCOMPARE(app->navigator().depth(), depth);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips all the tests of the class.
        if (QString::fromUtf8(kLectureBinary).isEmpty())
            QSKIP("the build has no lecture helper (no web engine)");
    }

    void init()
    {
        server = std::make_unique<FixtureServer>();
        reports.clear();
        // Stores only the query, with percent escapes decoded: a request for /report?loaded=1 adds
        // "loaded=1".
        server->route("/report", [this](const FixtureRequest& r) {
            reports << QUrlQuery(QString::fromUtf8(r.query)).toString(QUrl::FullyDecoded);
            return FixtureResponse::text(200, "ok");
        });
        // Paths without a route, such as /popup-open, get an ordinary page that reports nothing. A
        // test that such an address was not loaded must therefore look at the server's list of
        // requests.
        server->setFallback(html("fallback"));
        app = std::make_unique<ScreenHarness>(server->url());
        // The home shell's place: Back never pops the root page.
        app->navigator().push(new Page);
    }

    void cleanup()
    {
        // The client goes before the server it was given. Some tests, such as popupsAreRefused(),
        // end with their page still open.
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

    // Calls showError() directly, with no page or helper, to check the dialog's lines alone. Code
    // "-102" with a message must give "Code: -102" and "Message: refused"; with no message the
    // second line reads "Message: null", not an empty text.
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
        // The QPointer turns null when the dialog is destroyed, so the last check shows that
        // Continue deletes the dialog and does not merely hide it. The check retries because the
        // deletion may wait for the event loop.
        QPointer<PlainDialog> guard = dialog;
        QTest::mouseClick(button(dialog, QStringLiteral("Continue")), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
    }

    void helperShowsThePageAndEndsWithIt()
    {
        server->route("/page", html("<script>fetch('/report?loaded=1');</script>"));
        LecturePage* page = openPage(QStringLiteral("page"));
        QVERIFY(page);
        QCOMPARE(page->appBar()->title(), QStringLiteral("Lecture"));
        // The loading text until the helper's window is there.
        auto* loading = page->findChild<QLabel*>(QStringLiteral("webViewLoading"));
        QVERIFY(loading);
        QCOMPARE(loading->text(), QStringLiteral("Loading ..."));
        QCOMPARE(loading->font().pixelSize(), 24);
        // Kept in a variable because the process must still be looked up after Back has taken the
        // page away.
        const qint64 pid = page->helperProcessId();
        QVERIFY(processRuns(pid));
        QVERIFY(waitReport(QStringLiteral("loaded=1")));
        // Offscreen has no foreign windows: the page shows in the helper's own window.
        QTRY_COMPARE(page->showing(), LecturePage::Showing::OwnWindow);
        QCOMPARE(loading->text(), QStringLiteral("The lecture is open in its own window"));
        QTRY_VERIFY(!page->isLoading());

        // Back closes the page, and the helper ends with it.
        QVERIFY(app->navigator().back());
        QVERIFY(QTest::qWaitFor([&] { return !processRuns(pid); }, 15000));
        // A helper that ends because its page was closed must not be reported as a failure, unlike
        // the killed one in helperFailuresShowTheErrorDialog().
        QVERIFY(!dialogNamed(QStringLiteral("webViewErrorDialog")));
    }

    // Qt Test calls this before init() has made the server, so its address is not known yet. The
    // rows write {root} instead, and the test fills it in.
    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("outside the roots") << "http://127.0.0.1:1/page";
        // Resolves from /lectures/../elsewhere to /elsewhere: the right host and port, but outside
        // the root's path. A plain comparison of the text's beginning would let it through.
        QTest::newRow("another path than the root's") << "{root}../elsewhere";
        QTest::newRow("file") << "file:///etc/hostname";
        // This row and the next carry a script that would report ran=1 if it were run, so an empty
        // `reports` shows that it was not.
        QTest::newRow("javascript") << "javascript:fetch('{root}report?ran=1')";
        QTest::newRow("data") << "data:text/html,<script>fetch('{root}report?ran=1')</script>";
    }

    void refusedAddresses()
    {
        QFETCH(QString, url);
        // Narrower than the root host() gives: only what lies under lectures/ is allowed, so that
        // the same server can also hold an address outside it.
        const QString root = server->url().toString() + QStringLiteral("lectures/");
        url.replace(QStringLiteral("{root}"), root);
        const int depth = app->navigator().depth();
        LecturePage* page = openPage(url, {QString::fromUtf8(kLectureBinary), {QUrl(root)}});
        QVERIFY(page);
        // Attached after the page was opened, so the count of 1 below also requires the failure to
        // be signalled later, not during openWebView().
        QSignalSpy failed(page, &LecturePage::preparationFailed);
        const QString text = errorShown();
        QVERIFY2(text.contains(QStringLiteral("Code: AddressRefused\nMessage: This address may "
                                              "not be opened here")),
                 qPrintable(text));
        QCOMPARE(failed.count(), 1);
        QTest::qWait(300); // a page loaded anyway would ask the server meanwhile
        QVERIFY(reports.isEmpty());
        // /elsewhere would get the fallback page, which reports nothing, so only the requests can
        // show that it was loaded.
        for (const FixtureRequest& r : server->requests())
            QVERIFY2(!r.path.contains("elsewhere"), r.path.constData());
        backLeaves(depth);
    }

    // window.open() gives null when the engine refuses the window, which the page reports as
    // open=null. The client must also keep the same page on top.
    void popupsAreRefused()
    {
        server->route("/page", html("<script>"
                                    "var w = window.open('/popup-open');"
                                    "fetch('/report?open=' + (w === null ? 'null' : 'window'));"
                                    "</script>"));
        LecturePage* page = openPage(QStringLiteral("page"));
        QVERIFY(page);
        QVERIFY(waitReport(QStringLiteral("open=null")));
        QTest::qWait(300); // a window the engine opened anyway would load meanwhile
        for (const FixtureRequest& r : server->requests())
            QVERIFY2(!r.path.startsWith("/popup"), r.path.constData());
        QCOMPARE(app->top(), page);
    }

    // Ties each answer to the value the signal carries and to what the browser's
    // Notification.permission then reads. The empty answer stands for closing the dialog with Esc,
    // which leaves the page at "default", free to ask again.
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
        LecturePage* page = openPage(QStringLiteral("perm"));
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
        // Must be in place before the dialog is answered, or the signal could be missed.
        QSignalSpy answered(page, &LecturePage::permissionAnswered);
        if (answer.isEmpty())
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(button(dialog, answer), Qt::LeftButton);
        QTRY_COMPARE(answered.count(), 1);
        QCOMPARE(int(answered.first().at(1).value<WebView::Permission>()), expected);
        // The page holds the answer (undecided after a dismissal).
        reports.clear();
        // The page reports every 200 ms, also before the answer, and a request under way when the
        // list was cleared can still bring the old value. Waiting for three reports and checking
        // only the last lets such a late one pass.
        QVERIFY(QTest::qWaitFor([&] { return reports.size() >= 3; }, 10000));
        QVERIFY2(reports.last() == seen, qPrintable(reports.join(u',')));
    }

    void failedLoadShowsTheErrorDialog()
    {
        // A loopback port nobody listens on, inside the roots.
        const QUrl closed(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
        const int depth = app->navigator().depth();
        // The closed address is its own root, so it gets past the address check and fails in the
        // load itself.
        LecturePage* page =
            openPage(closed.toString(), {QString::fromUtf8(kLectureBinary), {closed}});
        QVERIFY(page);
        const QString text = errorShown();
        // Only the minus sign is checked: the engine's load errors are negative numbers, while the
        // client's own codes are words such as AddressRefused.
        QVERIFY2(text.contains(QStringLiteral("Code: -")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nMessage: ")), qPrintable(text));
        backLeaves(depth);
    }

    void helperFailuresShowTheErrorDialog_data()
    {
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("code");
        QTest::newRow("cannot start") << false << "LectureNotStarted";
        QTest::newRow("killed under the page") << true << "LectureEnded";
    }

    void helperFailuresShowTheErrorDialog()
    {
        QFETCH(bool, starts);
        QFETCH(QString, code);
        server->route("/page", html("<script>fetch('/report?loaded=1');</script>"));
        const int depth = app->navigator().depth();
        WebView::Host helper = host();
        if (!starts)
            helper.program = QDir::temp().filePath(QStringLiteral("no-such-velarin-lecture"));
        LecturePage* page = openPage(server->url().toString() + QStringLiteral("page"), helper);
        QVERIFY(page);
        if (starts) {
            // Waits for the page to load, so that the kill hits a helper at work and not one still
            // starting.
            QVERIFY(waitReport(QStringLiteral("loaded=1")));
            // SIGKILL cannot be caught, so the helper has no chance to announce its end and the
            // client must notice it by itself.
            QVERIFY(::kill(pid_t(page->helperProcessId()), SIGKILL) == 0);
        }
        const QString text = errorShown();
        QVERIFY2(text.contains(QStringLiteral("Code: ") + code +
                               QStringLiteral("\nMessage: The "
                                              "lecture page")),
                 qPrintable(text));
        QCOMPARE(page->showing(), LecturePage::Showing::Stopped);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("webViewLoading"))->text(),
                 QStringLiteral("The lecture page has stopped"));
        // 0 means that the page no longer has a helper, in both rows: one that never started and
        // one that was killed.
        QCOMPARE(page->helperProcessId(), 0);
        backLeaves(depth);

        // The client lives on: the next page opens as before.
        reports.clear();
        // Uses host() again, so the row with the missing program now gets the real helper. The
        // reports were cleared first, since the killed page's loaded=1 would otherwise satisfy the
        // wait below.
        page = openPage(QStringLiteral("page"));
        QVERIFY(page);
        QVERIFY(waitReport(QStringLiteral("loaded=1")));
    }
};

// Makes the application object and runs the tests. The .moc file is included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestWebView)
#include "tst_webview.moc"
