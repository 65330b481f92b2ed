// The purchase dialog and the subject tap against a scripted loopback server: when "Ok" can
// be pressed and what it posts, the contact link, the loading-videos flag around the
// lecture request (also when that request fails), and the lecture screen opened only over
// the subjects screen.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "api_replies.h"
#include "app/app_context.h"
#include "core/bidi.h"
#include "core/session.h"
#include "core/translation.h"
#include "core/translator.h"
#include "fixture_server.h"
#include "screen_harness.h"
#include "screens/courses/purchase_dialog.h"
#include "screens/courses/subjects_screen.h"
#include "state/home_bloc.h"
#include "text_order.h"
#include "tiles.h"
#include "widgets/controls/app_text_input.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/spinner.h"

using namespace velarin;

namespace {

using ApiReplies::envelope;

// The form fields of the last request to path.
QList<QPair<QString, QString>> fieldsOf(const FixtureServer& server, const QByteArray& path)
{
    // Copied into a local so the reverse iterators stay valid for the whole loop.
    const auto requests = server.requests();
    // Walks from the newest request back, so when a path was posted to twice the later form is the
    // one compared.
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == path)
            return it->formFields();
    // An empty list means the path was never requested. Callers that take the first field must
    // first make sure the request has arrived.
    return {};
}

CatalogueEntry item(int id, const QString& name, double price = 0)
{
    CatalogueEntry m;
    m.id = id;
    m.name = name;
    m.price = price;
    return m;
}

// Id 31 ties the fixtures together: the subject served by startApp has course_id 31, ownedSubject
// fetches course 31, and okFollowsCode expects "31" in the posted form.
const CatalogueEntry kCourse = item(31, QStringLiteral("Anatomy"), 25);

} // namespace

// Each test, and each data row, calls startApp for its own server and app, and cleanup destroys
// both afterwards, so requests, session values and typed codes do not carry over. Tests that check
// traffic clear the request log just before the action, which leaves only that action's requests
// to compare.
class TestScreenPurchaseDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Declared after the server so that it is also destroyed before it; the app talks to the
    // server for as long as it lives.
    std::unique_ptr<ScreenHarness> app;

    // Scripts the server first, then builds the app on it, loads the home record and leaves a
    // plain page on top. The home argument becomes the data of the home reply; platform decides
    // which lecture screen the app opens.
    void startApp(const QJsonObject& home = {}, const QString& platform = {})
    {
        // An earlier app has to go before its server is replaced on the next line.
        app.reset();
        server = std::make_unique<FixtureServer>();
        // Answers paths that get no route of their own, such as /api/my/courses after a purchase,
        // with a successful empty list.
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        server->route("/api/home", FixtureResponse::json(200, envelope(home)));
        // One subject, 41, in course 31. Its price is above zero, so the missing buy button
        // checked in loadingVideos comes from ownership and not from a free subject.
        server->route(
            "/api/materials",
            FixtureResponse::json(
                200, envelope(QJsonArray{QJsonObject{
                         {"id", 41}, {"name", "Bones"}, {"course_id", 31}, {"price", 10}}})));
        // The ownership record has its own id, 1; material_id is what points to subject 41.
        server->route("/api/my/materials",
                      FixtureResponse::json(
                          200, envelope(QJsonArray{QJsonObject{{"id", 1}, {"material_id", 41}}})));
        app = std::make_unique<ScreenHarness>(server->url(), QStringLiteral("dialog-device"),
                                              platform);
        // The token is set directly, so the student counts as signed in without a login request.
        app->context().session().token = QStringLiteral("token-1");
        app->bloc().add(OnFetchHome{});
        // The home record must have arrived before a test reads it, as contactUs does right after
        // this call, or clears the request log.
        QVERIFY(app->waitIdle());
        // Gives the dialogs a page to open over, and gives Back from the subjects screen a page to
        // land on.
        app->navigator().push(new Page);
    }

    // Returns while the dialog is still showing, so the test can type and click in it. A test that
    // goes on after the dialog may have closed holds the result in a QPointer.
    PurchaseDialog* open(PurchaseDialog::Kind kind = PurchaseDialog::Kind::Course,
                         const CatalogueEntry& item = kCourse)
    {
        return PurchaseDialog::open(app->screens(), app->top(), kind, item);
    }

    // A subjects screen whose only subject (41) the student owns.
    SubjectsScreen* ownedSubject()
    {
        // The event takes 11 before 21 while the screen's constructor below takes 21 before 11.
        // Keep the two calls in step when changing the ids.
        app->bloc().add(OnFetchSubjects{31, 1, 11, 21, false});
        // Both lists are needed: the first gives the tile, this one takes away its buy button.
        app->bloc().add(OnFetchMySubjects{});
        auto* screen = new SubjectsScreen(app->screens(), 31, 1, 21, 11);
        app->navigator().push(screen);
        // After this wait both replies are in, so callers can look for the tile at once.
        app->waitIdle();
        return screen;
    }

private Q_SLOTS:
    void cleanup()
    {
        // Same order as in startApp: the app first, then the server it uses.
        app.reset();
        server.reset();
    }

    // "Ok" follows the code field exactly: no trimming. Enter acts as "Ok" only when enabled.
    void okFollowsCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << " " << true;
        QTest::newRow("digit") << "7" << true;
        // The leading zero must survive: the form is compared as text, so a code turned into a
        // number would fail here.
        QTest::newRow("ten digits") << "0123456789" << true;
    }
    void okFollowsCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, enabled);
        startApp();
        server->route("/api/buy/course", FixtureResponse::json(200, envelope(QJsonArray{})));
        // Turns null when the dialog is deleted, which is how the test sees that it closed.
        QPointer<PurchaseDialog> dialog = open();
        QLineEdit* field = dialog->codeInput()->lineEdit();
        field->clear();
        QVERIFY(!dialog->okButton()->isEnabled());
        QTest::keyClicks(field, code);
        QCOMPARE(dialog->okButton()->isEnabled(), enabled);
        // Drops the start-up requests, so the path list below holds only what Return caused.
        server->clearRequests();
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(app->waitIdle());
        // With "7" the dialog is gone and enabled is true; with an empty code it is still there
        // and enabled is false. One comparison covers both.
        QCOMPARE(dialog.isNull(), enabled); // "Ok" closes the dialog
        if (!enabled) {
            QVERIFY(server->apiPaths().isEmpty());
            dialog->reject();
            return;
        }
        // A purchase is followed by a fresh list of the student's courses.
        QCOMPARE(server->apiPaths(), (QStringList{"/api/buy/course", "/api/my/courses"}));
        // Compared as an ordered list: course_id first, then the code exactly as typed, so the
        // blank row expects a single space.
        const auto fields = fieldsOf(*server, "/api/buy/course");
        QCOMPARE(fields, (QList<QPair<QString, QString>>{{"course_id", "31"}, {"code", code}}));
    }

    void escapePostsNothing()
    {
        startApp();
        QPointer<PurchaseDialog> dialog = open(PurchaseDialog::Kind::Subject);
        QTest::keyClicks(dialog->codeInput()->lineEdit(), "55");
        // A code has been typed by now, so "Ok" could be pressed; an empty log at the end shows
        // that Escape did not act as "Ok".
        server->clearRequests();
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Retried because the deletion may need a turn of the event loop.
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(app->waitIdle());
        QVERIFY(server->apiPaths().isEmpty());
    }

    void showsNameAndPrice()
    {
        startApp();
        // Fixes the number format: US English writes 1250.5 as "1,250.5". It must be set before
        // the dialog composes its texts.
        app->context().languageHost().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // No price is given, so item's default of 0 applies and the label must show "0" rather
        // than stay empty.
        PurchaseDialog* dialog = open(PurchaseDialog::Kind::Course, item(3, "Physio"));
        QCOMPARE(dialog->windowTitle(), Velarin::tr("Buy") + "  " + Bidi::isolate("Physio"));
        QCOMPARE(dialog->findChild<QLabel*>("purchasePrice")->text(), "0" + Velarin::tr("Point"));
        dialog->reject();
        dialog = open(PurchaseDialog::Kind::Subject, item(4, "Bones", 1250.5));
        QCOMPARE(dialog->findChild<QLabel*>("purchasePrice")->text(),
                 "1,250.5" + Velarin::tr("Point"));
        // The label is found by its text, so one exact match among all labels is enough. No space
        // is added between the words and the name; any gap has to be part of the translation.
        bool summary = false;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            summary |= label->text() == Velarin::tr("Buy Material") + Bidi::isolate("Bones");
        QVERIFY(summary);
        dialog->reject();
    }

    // In either language the translated words come first in its reading order and the
    // course name reads as a unit in its own direction, whatever it starts with.
    void composedTextsReadInTheLanguagesOrder_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameWord");
        QTest::addColumn<QString>("nameLeft"); // two parts of the name, as drawn
        QTest::addColumn<QString>("nameRight");
        QTest::newRow("english, arabic name")
            << true << QStringLiteral("علم التشريح 1") << QStringLiteral("التشريح") << "1"
            << QStringLiteral("التشريح");
        // Read from the right, "1." belongs at the right end of the name. Without isolation the
        // digit would follow the English words before it and be drawn to the left of the Arabic.
        QTest::newRow("english, arabic name starting with a number")
            << true << QStringLiteral("1. مقدمة التشريح") << QStringLiteral("مقدمة")
            << QStringLiteral("مقدمة") << "1.";
        QTest::newRow("arabic, latin name") << false << "Anatomy 2"
                                            << "Anatomy"
                                            << "Anatomy"
                                            << "2";
        // The mirror case: "2" must stay left of "Anatomy", though next to Arabic words an
        // unisolated number would be drawn on their side, to the right.
        QTest::newRow("arabic, latin name starting with a number") << false << "2 Anatomy"
                                                                   << "Anatomy"
                                                                   << "2"
                                                                   << "Anatomy";
    }

    void composedTextsReadInTheLanguagesOrder()
    {
        QFETCH(bool, english);
        QFETCH(QString, name);
        QFETCH(QString, nameWord);
        QFETCH(QString, nameLeft);
        QFETCH(QString, nameRight);
        startApp();
        app->context().languageHost().setLocale(
            english ? QLocale(QLocale::English, QLocale::UnitedStates)
                    : QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates));
        // Makes sure the translation is really active; otherwise the order checks would run on the
        // wrong words.
        QCOMPARE(Velarin::tr("Buy"), english ? QStringLiteral("Buy") : QStringLiteral("شراء"));
        PurchaseDialog* dialog = open(PurchaseDialog::Kind::Course, item(3, name, 12));
        // The summary words are trimmed so they are searched for without the space that sets them
        // apart from the name.
        const struct
        {
            const char* label;
            QString words;
        } texts[] = {{"purchaseTitleBar", Velarin::tr("Buy")},
                     {"purchaseSummary", Velarin::tr("Buy Course").trimmed()}};
        for (const auto& text : texts) {
            auto* label = dialog->findChild<QLabel*>(text.label);
            QVERIFY(label);
            // The translated words come first in reading order: on the left in English, on the
            // right in Arabic.
            QVERIFY2(english ? TextOrder::drawnLeftOf(label, text.words, nameWord)
                             : TextOrder::drawnLeftOf(label, nameWord, text.words),
                     text.label);
            // The order inside the name depends on the name alone, so this check does not look at
            // the language.
            QVERIFY2(TextOrder::drawnLeftOf(label, nameLeft, nameRight), text.label);
        }
        QCOMPARE(dialog->windowTitle(), dialog->findChild<QLabel*>("purchaseTitleBar")->text());
        dialog->reject();
    }

    // "Contact Us" opens the site's contact address, only with a scheme the launcher allows,
    // and nothing when the home record had no site info.
    void contactUs_data()
    {
        QTest::addColumn<bool>("withInfo");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("launched");
        QTest::newRow("telegram link") << true << "https://t.me/academy" << true;
        QTest::newRow("tg scheme") << true << "tg://resolve?domain=academy" << true;
        QTest::newRow("local file") << true << "file:///etc/passwd" << false;
        // Info is present but its link is empty, unlike the last row, where the home record has no
        // info at all.
        QTest::newRow("empty") << true << "" << false;
        QTest::newRow("no info") << false << "" << false;
    }
    void contactUs()
    {
        QFETCH(bool, withInfo);
        QFETCH(QString, link);
        QFETCH(bool, launched);
        // The contact address travels in the linkedin field of info. The slider is there in each
        // row, so only info varies.
        QJsonObject home{{"slider", QJsonArray{}}};
        if (withInfo)
            home["info"] = QJsonObject{{"id", 1}, {"linkedin", link}};
        startApp(home);
        QCOMPARE(bool(app->bloc().state().homeResponse()->info), withInfo);
        PurchaseDialog* dialog = open();
        dialog->contactButton()->click();
        // The whole list is compared, so a link must be launched exactly once and a refused one
        // must leave no trace.
        QCOMPARE(app->launcher().launched, launched ? QStringList{link} : QStringList{});
        QVERIFY(dialog->isVisible());
        dialog->reject();
    }

    // The loading-videos flag is on exactly while the lecture request runs: the tiles ignore
    // taps and a spinner covers them; it goes off again when the reply cannot be read too.
    void loadingVideos_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // True when the reply holds lectures. It decides three results below: a filled lecture
        // list, an empty notice and the lecture screen on top.
        QTest::addColumn<bool>("videos");
        QTest::newRow("lectures") << envelope(QJsonArray{QJsonObject{{"id", 1}, {"name", "L1"}}})
                                  << true;
        // Each row is sent with HTTP status 200, so these failures can be recognised only from the
        // body.
        QTest::newRow("error reply")
            << QByteArray(R"({"status":"error","message":"Not allowed"})") << false;
        QTest::newRow("not an object") << QByteArray("[1,2,3]") << false;
        QTest::newRow("not json") << QByteArray("<html>oops</html>") << false;
    }
    void loadingVideos()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, videos);
        startApp();
        // A known watermark keeps the app from also asking for /api/me, which is checked further
        // down.
        app->context().session().waterMark = QStringLiteral("mark");
        SubjectsScreen* screen = ownedSubject();
        QVERIFY(Tiles::shows("subjectTile_41", screen));
        QVERIFY(!Tiles::hasBuyButton("subjectTile_41", screen));

        // A held reply stays at the server until releaseAll, which leaves time to look at the flag
        // and the spinner while the request runs.
        server->route("/api/get/material/videos", FixtureResponse::json(200, reply).held());
        server->clearRequests();
        QVERIFY(Tiles::click("subjectTile_41", screen));
        // Waits for the request to reach the server, since the checks that follow are about the
        // time before the reply.
        QVERIFY(app->waitFor([&] { return server->heldCount() == 1; }));
        QVERIFY(app->bloc().state().isLoadingLectures());
        QVERIFY(screen->overlaySpinner()->isVisible());
        QVERIFY(Tiles::click("subjectTile_41", screen)); // ignored while the request runs
        QTest::qWait(100); // a second request would reach the fixture meanwhile
        QCOMPARE(server->heldCount(), 1);
        QCOMPARE(fieldsOf(*server, "/api/get/material/videos").first(),
                 (QPair<QString, QString>{"material_id", "41"}));

        server->releaseAll();
        QVERIFY(app->waitIdle());
        QTRY_VERIFY(!app->bloc().state().isLoadingLectures());
        QVERIFY(!screen->overlaySpinner()->isVisible());
        QCOMPARE(!app->bloc().state().lectures()->isEmpty(), videos);
        QVERIFY(!server->apiPaths().contains("/api/me")); // the watermark is known
        // A failure is told, and opens no lecture screen.
        QCOMPARE(app->bloc().state().notice().text().isEmpty(), videos);
        QCOMPARE(app->topClass(), videos ? QStringLiteral("DesktopLecturesScreen")
                                         : QStringLiteral("SubjectsScreen"));

        // Taps work again (back on the subjects screen).
        while (app->top() != screen && app->navigator().pop()) {
        }
        // This route has no hold, so the second tap is answered at once and the test can simply
        // wait for idle.
        server->route("/api/get/material/videos", FixtureResponse::json(200, reply));
        // Without this the first tap's request would be counted too and the count would be 2.
        server->clearRequests();
        QVERIFY(Tiles::click("subjectTile_41", screen));
        QVERIFY(app->waitIdle());
        QTRY_VERIFY(!app->bloc().state().isLoadingLectures());
        QCOMPARE(server->apiPaths().count("/api/get/material/videos"), 1);
    }

    // The lecture reply opens the platform's lecture screen only if the subjects screen is
    // still on top when it comes: not after Back, not under another page.
    void lecturesOpenOnlyOverTheAskingScreen_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("leave"); // 0: stays, 1: Back, 2: another page over it
        // Empty means that no screen may open.
        QTest::addColumn<QString>("opened");
        QTest::newRow("desktop, stays") << "linux" << 0 << "DesktopLecturesScreen";
        QTest::newRow("desktop, back") << "linux" << 1 << "";
        QTest::newRow("desktop, covered") << "linux" << 2 << "";
        QTest::newRow("android, stays") << "android" << 0 << "LecturesScreen";
        QTest::newRow("android, back") << "android" << 1 << "";
        QTest::newRow("android, covered") << "android" << 2 << "";
    }
    void lecturesOpenOnlyOverTheAskingScreen()
    {
        QFETCH(QString, platform);
        QFETCH(int, leave);
        QFETCH(QString, opened);
        startApp({}, platform);
        app->context().session().waterMark = QStringLiteral("mark");
        SubjectsScreen* screen = ownedSubject();
        // Held so that the student can leave the subjects screen while the request is still
        // running.
        server->route(
            "/api/get/material/videos",
            FixtureResponse::json(200, envelope(QJsonArray{QJsonObject{{"id", 1}, {"name", "L1"}}}))
                .held());
        QVERIFY(Tiles::click("subjectTile_41", screen));
        QVERIFY(app->waitFor([&] { return server->heldCount() == 1; }));
        if (leave == 1)
            app->navigator().back();
        else if (leave == 2)
            app->navigator().push(new Page);
        // Taken after leaving and before the reply: the subjects screen, the plain page from
        // startApp after Back, or the page pushed over it.
        Page* before = app->top();
        const int depth = app->navigator().depth();

        server->releaseAll();
        QVERIFY(app->waitIdle());
        QTRY_VERIFY(!app->bloc().state().isLoadingLectures());
        // The lectures reach the state in each case; leaving the screen only stops the lecture
        // screen from opening.
        QCOMPARE(app->bloc().state().lectures()->size(), 1);
        if (opened.isEmpty()) {
            // Page and depth are both compared, so neither a push nor a pop can go unnoticed.
            QCOMPARE(app->top(), before);
            QCOMPARE(app->navigator().depth(), depth);
        } else {
            QCOMPARE(app->topClass(), opened);
            QCOMPARE(app->navigator().depth(), depth + 1);
        }
    }

    // With no watermark in the session, a subject tap also fetches the profile. The lecture
    // request must still go out first.
    void profileFetchedWithoutWatermark()
    {
        startApp();
        app->context().session().waterMark.clear();
        SubjectsScreen* screen = ownedSubject();
        server->route("/api/get/material/videos",
                      FixtureResponse::json(200, envelope(QJsonArray{})));
        server->clearRequests();
        QVERIFY(Tiles::click("subjectTile_41", screen));
        QVERIFY(app->waitIdle());
        // Retried because the profile request may start only after the app has first gone idle.
        QTRY_VERIFY(server->apiPaths().contains("/api/me"));
        QCOMPARE(server->apiPaths().first(), QStringLiteral("/api/get/material/videos"));
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestScreenPurchaseDialog)
#include "tst_screen_purchase_dialog.moc"
