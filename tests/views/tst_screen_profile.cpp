// The profile screen over a real HomeBloc: the fields from the stored record, live
// validation blocking "Modify", the update against the stand-in service with its "Success"
// notice over the profile, the loading state, Enter while a request runs or a field is in
// error, the listener that keeps what is typed until a new record arrives, and the language
// switch (texts and layout direction, and how a screen reader meets it).
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QJsonObject>
#include <QTest>

#include "api/error_texts.h"
#include "app/app_context.h"
#include "app/main_window.h"
#include "app_harness.h"
#include "core/number_display.h"
#include "core/preferences.h"
#include "core/session.h"
#include "core/translation.h"
#include "core/translator.h"
#include "fixture_server.h"
#include "screens/home/home_screen.h"
#include "screens/mycourses/own_purchases_tab.h"
#include "screens/profile/profile_screen.h"
#include "service_process.h"
#include "state/home_bloc.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/app_text_input.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/segmented_choice.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/bottom_navigation.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/text_size.h"
#include "widgets/style/text_styles.h"

using namespace velarin;

namespace {

// The answer for the student's record. Tests compare the fields with these values, and a new fetch
// brings them back.
const QByteArray kMe =
    R"({"status":"success","data":{"id":7,"name":"Lina","email":"lina@academy.example","phone":"0791234567","watermark":"WM"}})";

// One course, so the tile count is 1. Its price of 1250 is large enough to need a thousands
// separator, which the digit tests look for.
const QByteArray kMyCourses =
    R"({"status":"success","data":[{"id":1,"course":"مقرر التشريح","color":"#0E4690","price":1250,"course_id":21,"country_id":2,"university_id":7,"level_id":31}]})";

// The price line of the first own course in the shell's My Courses tab.
QString priceShown(HomeScreen* home)
{
    // Gives an empty text while another tab shows or the course has not arrived, so callers can
    // poll it with QTRY_COMPARE.
    auto* tab = qobject_cast<OwnPurchasesTab*>(home->tabScreen());
    if (!tab || tab->grid()->count() == 0)
        return {};
    const auto lines = tab->grid()->model()->index(0, 0).data(TileModel::LinesRole);
    // The price is the second line of the tile; value(1) yields an empty line instead of failing
    // if there is none.
    return lines.value<QList<TileModel::Line>>().value(1).text;
}

} // namespace

class TestScreenProfile : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Destroyed before server, whose address it was given.
    std::unique_ptr<AppHarness> app;

    // The bottom of the navigator's stack, which is the shell once openProfile() has replaced all
    // pages. It is null if something else lies there.
    HomeScreen* shellBeneath() { return qobject_cast<HomeScreen*>(app->navigator().widget(0)); }

    // A signed-in student's shell with the profile pushed over it and the record loaded.
    // With ownCoursesBeneath the shell shows its My Courses tab.
    ProfileScreen* openProfile(const QUrl& root = {}, bool ownCoursesBeneath = false)
    {
        // The old app goes first, so it never outlives the server it was using.
        app.reset();
        if (root.isEmpty()) {
            server = std::make_unique<FixtureServer>();
            server->setFallback(FixtureResponse::json(200, R"({"status":"success","data":{}})"));
            server->route("/api/me", FixtureResponse::json(200, kMe));
            server->route("/api/my/courses", FixtureResponse::json(200, kMyCourses));
            server->route(
                "/api/update/profile",
                FixtureResponse::json(
                    200, R"({"status":"success","message":"Profile updated successfully."})"));
        }
        app = std::make_unique<AppHarness>(root.isEmpty() ? server->url() : root);
        // Set before start(), so the app comes up with a token in its session.
        app->context().session().token = QStringLiteral("tok-A");
        app->start();
        app->navigator().replaceAll(new HomeScreen(app->screens()));
        if (ownCoursesBeneath) {
            // The tab's courses are awaited here, while the shell is on top, so its tile exists
            // before the profile covers it.
            qobject_cast<HomeScreen*>(app->top())->selectTab(HomeScreen::MyCoursesTab);
            app->waitIdle();
        }
        QTest::mouseClick(qobject_cast<HomeScreen*>(app->top())->profileButton(), Qt::LeftButton);
        auto* profile = qobject_cast<ProfileScreen*>(app->top());
        // The record comes by request; without this wait the fields could be read, or typed into,
        // before it fills them.
        app->waitIdle();
        return profile;
    }

    // Replaces the whole text by key events, so the field's live checks run as they do for a
    // student. Setting the text directly could pass those by.
    void type(AppTextInput* input, const QString& text)
    {
        input->lineEdit()->selectAll();
        QTest::keyClick(input->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(input->lineEdit(), text);
    }

    int updates()
    {
        int n = 0;
        // The comparison adds 1 for a matching path and 0 otherwise. Held and refused updates
        // count too, since the request did arrive.
        for (const FixtureRequest& r : server->requests())
            n += r.path == "/api/update/profile";
        return n;
    }

private Q_SLOTS:
    // server is kept until the next openProfile() replaces it; app must not reach the next test,
    // which may change preferences or run without one.
    void cleanup() { app.reset(); }

    void modifyWithoutEditsSendsTheRecord()
    {
        ProfileScreen* p = openProfile();
        QCOMPARE(p->nameInput()->text(), QStringLiteral("Lina"));
        QCOMPARE(p->emailInput()->text(), QStringLiteral("lina@academy.example"));
        QCOMPARE(p->phoneInput()->text(), QStringLiteral("0791234567"));
        QCOMPARE(p->passwordInput()->text(), QString());
        QCOMPARE(p->passwordInput()->lineEdit()->echoMode(), QLineEdit::Password);
        QTest::mouseClick(p->modifyButton(), Qt::LeftButton);
        // The request leaves after the click returns, so its arrival is awaited before the form is
        // read.
        QVERIFY(AppHarness::waitFor([&] { return updates() == 1; }));
        FixtureRequest r;
        // Other requests, such as the one for the record, are in the list as well, so the update
        // is picked by its path.
        for (const FixtureRequest& x : server->requests())
            if (x.path == "/api/update/profile")
                r = x;
        QCOMPARE(r.formField("name"), QStringLiteral("Lina"));
        QCOMPARE(r.formField("email"), QStringLiteral("lina@academy.example"));
        QCOMPARE(r.formField("phone"), QStringLiteral("0791234567"));
        // A password left blank is sent without text, while the other fields go with their stored
        // values.
        QCOMPARE(r.formField("password"), QString());
        // "Success" over the profile, from the shell beneath it.
        QVERIFY(AppHarness::waitFor([&] {
            SnackBar* bar = SnackBar::current(&app->window());
            return bar && bar->text() == Velarin::tr("Success");
        }));
        QCOMPARE(app->topClass(), QStringLiteral("ProfileScreen"));
    }

    // An empty error column means the text is accepted and "Modify" must send one update; any
    // other value means nothing may be sent.
    void validationBlocksModify_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("email emptied") << "email"
                                       << "" << ErrorTexts::notEmpty();
        // Capitals are no error, because the address is made small on sending, as
        // addressSentSmall() checks.
        QTest::newRow("email capital") << "email"
                                       << "Lina@academy.example"
                                       << "";
        QTest::newRow("email no domain") << "email"
                                         << "lina@academy" << ErrorTexts::emailError();
        QTest::newRow("phone short") << "phone"
                                     << "079123" << ErrorTexts::phoneError();
        // The password rows sit on both sides of each limit: 5 and 23 characters are refused, 6
        // and 22 accepted.
        QTest::newRow("password 5") << "password"
                                    << "12345"
                                    << "The value is not in range";
        QTest::newRow("password 6") << "password"
                                    << "123456"
                                    << "";
        QTest::newRow("password 22") << "password" << QString(22, 'p') << "";
        QTest::newRow("password 23")
            << "password" << QString(23, 'p') << "The value is not in range";
    }
    void validationBlocksModify()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, text);
        QFETCH(QString, error);
        ProfileScreen* p = openProfile();
        // Any name other than "email" or "phone" lands on the password field, so a row for a
        // further field needs its own branch here.
        AppTextInput* input = fieldName == "email"   ? p->emailInput()
                              : fieldName == "phone" ? p->phoneInput()
                                                     : p->passwordInput();
        type(input, text);
        QString expected = translate(error);
        // The range message carries its limits behind the translated sentence, so they are added
        // to the expected text.
        if (error == QLatin1String("The value is not in range"))
            expected += QStringLiteral(" (6-22)");
        // Compared before "Modify" is pressed: the error has to appear from typing alone.
        QCOMPARE(input->errorText(), expected);
        QTest::mouseClick(p->modifyButton(), Qt::LeftButton);
        if (error.isEmpty()) {
            QTRY_COMPARE(updates(), 1);
        } else {
            // A count taken right after the click would be 0 even if an update were on its way, so
            // the app must be idle first.
            QVERIFY(app->waitIdle());
            QCOMPARE(updates(), 0);
        }
    }

    // The address goes trimmed and with its capitals made small, and the record keeps it so.
    void addressSentSmall()
    {
        ProfileScreen* p = openProfile();
        // Spaces at both ends and three capitals, yet no error is expected while the text stands
        // in the field like this.
        type(p->emailInput(), QStringLiteral(" Lina.K@Academy.Example "));
        QCOMPARE(p->emailInput()->errorText(), QString());
        QTest::mouseClick(p->modifyButton(), Qt::LeftButton);
        QVERIFY(AppHarness::waitFor([&] { return updates() == 1; }));
        QVERIFY(app->waitIdle());
        // The last request of all must be the update, so no further request may follow a
        // successful one.
        QCOMPARE(server->lastRequest().formField("email"),
                 QStringLiteral("lina.k@academy.example"));
        QCOMPARE(app->bloc().state().loginResponse()->email,
                 QStringLiteral("lina.k@academy.example"));
    }

    void loadingDisablesModify()
    {
        ProfileScreen* p = openProfile();
        // Replaces the route set in openProfile() with a reply the server keeps back, which
        // freezes the app in its loading state.
        server->route("/api/update/profile",
                      FixtureResponse::json(200, R"({"status":"success"})").held());
        QTest::mouseClick(p->modifyButton(), Qt::LeftButton);
        // Once the server holds the request, the loading state is certain and lasts until
        // releaseAll().
        QVERIFY(AppHarness::waitFor([&] { return server->heldCount() == 1; }));
        QVERIFY(!p->modifyButton()->isEnabled());
        QVERIFY(p->spinner()->isVisible());
        // Enter on the password does not send a second one meanwhile.
        QTest::keyClick(p->passwordInput()->lineEdit(), Qt::Key_Return);
        QTest::qWait(50); // a second update would be sent right after the key
        QCOMPARE(updates(), 1);
        server->releaseAll();
        QVERIFY(app->waitIdle());
        // The button and spinner must return to rest after the reply, or no second change could be
        // made.
        QVERIFY(p->modifyButton()->isEnabled());
        QVERIFY(!p->spinner()->isVisible());
    }

    // Enter in the password field while another request runs sends nothing and says why;
    // once it has ended, Enter sends the update as "Modify" does.
    void enterWhileARequestRunsTellsWhy()
    {
        ProfileScreen* p = openProfile();
        // Another request than the update is held, to show that "Modify" waits for any running
        // request and not just its own.
        server->route("/api/home",
                      FixtureResponse::json(200, R"({"status":"success","data":{}})").held());
        app->bloc().add(OnFetchHome{});
        QVERIFY(AppHarness::waitFor([&] { return server->heldCount() == 1; }));
        QVERIFY(!p->modifyButton()->isEnabled());
        // Ten characters, within the 6 to 22 allowed, so the running request is the sole reason
        // for Enter to send nothing.
        type(p->passwordInput(), QStringLiteral("new-pass-1"));
        QTest::keyClick(p->passwordInput()->lineEdit(), Qt::Key_Return);
        QTest::qWait(50); // an update would be sent right after the key
        QCOMPARE(updates(), 0);
        QVERIFY(AppHarness::waitFor([&] {
            SnackBar* bar = SnackBar::current(&app->window());
            return bar &&
                   bar->text() == Velarin::tr("Please wait for the current request to finish");
        }));

        server->releaseAll();
        QVERIFY(app->waitIdle());
        QVERIFY(p->modifyButton()->isEnabled());
        // Enter is pressed again without retyping; the refused attempt must have left the password
        // in its field.
        QTest::keyClick(p->passwordInput()->lineEdit(), Qt::Key_Return);
        QVERIFY(AppHarness::waitFor([&] { return updates() == 1; }));
    }

    // Enter with a field in error sends nothing and takes the student to that field.
    void enterWithAnErrorFocusesTheField()
    {
        ProfileScreen* p = openProfile();
        // Qt reports a focus widget only for an active window, so the last check would meet null
        // without this.
        app->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app->window()));
        // The phone is too short and the password valid, so the phone field is the one in error
        // and the focus has to move there from the password.
        type(p->phoneInput(), QStringLiteral("079"));
        type(p->passwordInput(), QStringLiteral("new-pass-1"));
        QVERIFY(!p->phoneInput()->errorText().isEmpty());
        QTest::keyClick(p->passwordInput()->lineEdit(), Qt::Key_Return);
        QVERIFY(app->waitIdle()); // an update would be a request of the machine
        QCOMPARE(updates(), 0);
        QCOMPARE(QApplication::focusWidget(), p->phoneInput()->lineEdit());
    }

    // A state about something else leaves what the student is typing alone.
    void typingSurvivesUnrelatedStates()
    {
        ProfileScreen* p = openProfile();
        type(p->nameInput(), QStringLiteral("Lina Q"));
        type(p->phoneInput(), QStringLiteral("0799999999"));
        // Passes through the bloc's states without touching the record; if the listener refilled
        // the fields on every state, the typed name would be lost here.
        app->bloc().add(OnFetchHome{}); // loading true, then false: same record
        app->bloc().add(OnNoticeShown{});
        QVERIFY(app->waitIdle());
        QCOMPARE(p->nameInput()->text(), QStringLiteral("Lina Q"));
        QCOMPARE(p->phoneInput()->text(), QStringLiteral("0799999999"));
        // A refused update brings no new record: the typing stays too.
        server->route("/api/update/profile",
                      FixtureResponse::json(422, R"({"errors":{"email":["taken"]}})"));
        // The typed name and phone are both valid, so the update does go out and it is the service
        // that refuses it.
        QTest::mouseClick(p->modifyButton(), Qt::LeftButton);
        QVERIFY(AppHarness::waitFor([&] { return updates() == 1; }));
        QVERIFY(app->waitIdle());
        QCOMPARE(p->nameInput()->text(), QStringLiteral("Lina Q"));
        // A new record does reset the fields.
        app->bloc().add(OnFetchProfile{});
        // /api/me still answers with the first record, so the fields go from "Lina Q" back to
        // "Lina", and the phone with them.
        QVERIFY(
            AppHarness::waitFor([&] { return p->nameInput()->text() == QLatin1String("Lina"); }));
        QCOMPARE(p->phoneInput()->text(), QStringLiteral("0791234567"));
    }

    void updateAgainstTheService()
    {
        ServiceProcess service;
        // The account must exist before the app starts, because the test signs in with it.
        QVERIFY(service.addAccount(QStringLiteral("mona@academy.example"),
                                   QStringLiteral("mona-pass"), QStringLiteral("Mona"),
                                   QStringLiteral("0790000001")));
        app.reset();
        // server plays no part from here on, so updates() cannot be used; the service's log and
        // the bloc's state are read instead.
        app = std::make_unique<AppHarness>(service.root());
        app->start();
        // Sign in through the real form, then open the profile.
        app->context().session().token.clear();
        ProfileScreen* p = nullptr;
        {
            // The form's widgets are found by object name, so renaming them there breaks this
            // test.
            auto* login = app->window().findChild<QWidget*>(QStringLiteral("loginScreen"));
            QVERIFY(login);
            QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("loginEmailEdit")),
                             QStringLiteral("mona@academy.example"));
            QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("loginPasswordEdit")),
                             QStringLiteral("mona-pass"));
            QTest::mouseClick(login->findChild<QAbstractButton*>(QStringLiteral("loginSubmit")),
                              Qt::LeftButton);
            // The home screen on top is the sign that the sign-in succeeded.
            QVERIFY(AppHarness::waitFor(
                [&] { return app->topClass() == QLatin1String("HomeScreen"); }));
            QTest::mouseClick(qobject_cast<HomeScreen*>(app->top())->profileButton(),
                              Qt::LeftButton);
            p = qobject_cast<ProfileScreen*>(app->top());
        }
        QVERIFY(p);
        // Read without waiting: the record from signing in has to fill the fields as soon as the
        // profile opens.
        QCOMPARE(p->emailInput()->text(), QStringLiteral("mona@academy.example"));
        type(p->nameInput(), QStringLiteral("Mona K"));
        type(p->passwordInput(), QStringLiteral("new-pass-1"));
        QTest::keyClick(p->passwordInput()->lineEdit(), Qt::Key_Return);
        QVERIFY(AppHarness::waitFor([&] {
            // The record may be null, so it is tested before its name is read.
            const LoginRecord& r = app->bloc().state().loginResponse();
            return r && r->name == QLatin1String("Mona K");
        }));
        QVERIFY(service.log().contains(QStringLiteral("/api/update/profile")));
        // The service has the new name.
        app->bloc().add(OnFetchProfile{});
        QVERIFY(app->waitIdle());
        QCOMPARE(app->bloc().state().loginResponse()->name, QStringLiteral("Mona K"));
        QCOMPARE(p->nameInput()->text(), QStringLiteral("Mona K"));
    }

    // A screen reader hears the switch as a group named "Language" of two radio buttons
    // named by their languages, the interface's one checked; choosing one switches.
    void languageSwitchReadsAsRadioButtons()
    {
        ProfileScreen* p = openProfile();
        // Qt keeps these interfaces itself, so they are not deleted here.
        QAccessibleInterface* english = QAccessible::queryAccessibleInterface(p->englishButton());
        QAccessibleInterface* arabic = QAccessible::queryAccessibleInterface(p->arabicButton());
        QVERIFY(english && arabic);
        QCOMPARE(english->role(), QAccessible::RadioButton);
        QCOMPARE(arabic->role(), QAccessible::RadioButton);
        QCOMPARE(english->text(QAccessible::Name), QStringLiteral("English"));
        QCOMPARE(arabic->text(QAccessible::Name), QString::fromUtf8("العربية"));
        // The app starts in Arabic in these tests, so that button is the checked one.
        QVERIFY(arabic->state().checkable && arabic->state().checked);
        QVERIFY(!english->state().checked);
        QAccessibleInterface* group = english->parent();
        QVERIFY(group);
        QCOMPARE(group->role(), QAccessible::Grouping);
        // The first check ties the name to the translation, the second to the actual Arabic word,
        // so a missing translation cannot pass unseen.
        QCOMPARE(group->text(QAccessible::Name), Velarin::tr("Language"));
        QCOMPARE(group->text(QAccessible::Name), QString::fromUtf8("اللغة"));
        QCOMPARE(group->childCount(), 2);

        QVERIFY(english->actionInterface());
        // English is chosen by the toggle action and Arabic below by the press action, since
        // assistive tools may use either.
        english->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(english->state().checked);
        QVERIFY(!arabic->state().checked);
        // The same interface is asked again: the group's name has to be renewed by the switch, not
        // fixed when it was built.
        QTRY_COMPARE(group->text(QAccessible::Name), QStringLiteral("Language"));
        arabic->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QVERIFY(arabic->state().checked);
    }

    // A notice on screen follows a language switch: its text is chosen each time it is read.
    void noticeFollowsALanguageSwitch()
    {
        ProfileScreen* p = openProfile();
        QTest::mouseClick(p->modifyButton(), Qt::LeftButton);
        // The notice has to be up in Arabic before the switch, or the test would just see one made
        // in English.
        QVERIFY(AppHarness::waitFor([&] {
            SnackBar* bar = SnackBar::current(&app->window());
            return bar && bar->text() == QString::fromUtf8("تمت العملية بنجاح");
        }));
        QTest::mouseClick(p->englishButton(), Qt::LeftButton);
        // Delivers the language change events, which are posted to the widgets and not yet handled
        // when the click returns.
        QCoreApplication::processEvents();
        SnackBar* bar = SnackBar::current(&app->window());
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("Success"));
        // The name a screen reader gets is separate from the text shown, so it has to be renewed
        // as well.
        QCOMPARE(bar->accessibleName(), QStringLiteral("Success"));
    }

    void languageSwitch()
    {
        ProfileScreen* p = openProfile();
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QVERIFY(p->arabicButton()->isChecked());
        QVERIFY(!p->englishButton()->isChecked());
        // Kept to be compared once Arabic is chosen again at the end.
        const QString arabicTitle = p->appBar()->title();
        QCOMPARE(arabicTitle, QString::fromUtf8("الملف الشخصي"));

        QTest::mouseClick(p->englishButton(), Qt::LeftButton);
        QCoreApplication::processEvents(); // the language change reaches the windows posted
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(p->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(p->appBar()->title(), QStringLiteral("Profile"));
        QCOMPARE(p->modifyButton()->text(), QStringLiteral("Modify"));
        QCOMPARE(p->emailInput()->lineEdit()->accessibleName(), QStringLiteral("Email"));
        QVERIFY(p->englishButton()->isChecked());
        // The choice must reach three places besides the texts: the session, the stored preference
        // and the application's locale.
        QCOMPARE(app->context().session().language, QStringLiteral("en"));
        QCOMPARE(Preferences::getString(QStringLiteral("key_Language"), true),
                 QStringLiteral("en"));
        QCOMPARE(app->context().languageHost().locale(),
                 QLocale(QLocale::English, QLocale::UnitedStates));
        // The shell beneath follows too.
        app->navigator().back();
        auto* home = qobject_cast<HomeScreen*>(app->top());
        QCOMPARE(home->appBar()->title(), QStringLiteral("Home"));
        QCOMPARE(home->navigation()->item(1)->text(), QStringLiteral("My Courses"));
        QCOMPARE(home->profileButton()->accessibleName(), QStringLiteral("Profile"));

        QTest::mouseClick(home->profileButton(), Qt::LeftButton);
        p = qobject_cast<ProfileScreen*>(app->top());
        // A newly opened profile must show the language in force, not its starting choice.
        QVERIFY(p->englishButton()->isChecked());
        QTest::mouseClick(p->arabicButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(p->appBar()->title(), arabicTitle);
        QCOMPARE(Preferences::getString(QStringLiteral("key_Language"), true),
                 QStringLiteral("ar"));
    }

    // The text size applies at once, to the screen showing and to the shell beneath it, whose
    // painted tiles grow with their text; the choice is kept.
    void textSizeAppliesAtOnce()
    {
        // The shell shows the My Courses tab, so there is a tile beneath the profile whose height
        // can be measured.
        ProfileScreen* p = openProfile({}, true);
        auto* choice = p->findChild<SegmentedChoice*>(QStringLiteral("profileTextSize"));
        QVERIFY(choice);
        QCOMPARE(choice->checkedId(), TextSize::kStandard);
        // Options are addressed by their percentage, which is also the value stored.
        QAccessibleInterface* largest = QAccessible::queryAccessibleInterface(choice->option(150));
        QCOMPARE(largest->role(), QAccessible::RadioButton);
        QCOMPARE(largest->text(QAccessible::Name), QStringLiteral("150%"));
        QCOMPARE(largest->parent()->text(QAccessible::Name), QString::fromUtf8("حجم النص"));

        QLabel* shellTitle =
            shellBeneath()->appBar()->findChild<QLabel*>(QStringLiteral("appBarTitle"));
        TileGridView* tiles = qobject_cast<OwnPurchasesTab*>(shellBeneath()->tabScreen())->grid();
        QCOMPARE(tiles->count(), 1);
        // Sizes at 100 % are noted first; the later checks are relative to them, so they do not
        // depend on the exact design sizes.
        const int titlePixels = shellTitle->font().pixelSize();
        const int tileHeight = tiles->gridSize().height();
        // The first label found on the profile serves as a sample; the same search is repeated
        // after the change.
        const QFont fieldFont = p->findChild<QLabel*>()->font();

        largest->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(choice->checkedId(), 150);
        QCOMPARE(TextStyles::scale(), 1.5);
        // Scaled from the size at 100 % and rounded to whole pixels: 18 would become 27.
        QCOMPARE(shellTitle->font().pixelSize(), qRound(titlePixels * 1.5));
        QCOMPARE(shellTitle->font().family(), QStringLiteral("Cairo"));
        // The application's own font grows too: 11 points times 1.5 is 16.5.
        QCOMPARE(QApplication::font().pointSizeF(), 16.5);
        QVERIFY(p->findChild<QLabel*>()->font().pixelSize() > fieldFont.pixelSize());
        // Retried because the grid may take up its new tile size after the fonts have changed.
        QTRY_VERIFY(tiles->gridSize().height() > tileHeight);
        QCOMPARE(Preferences::getInt(TextSize::kKey), 150);

        QTest::mouseClick(choice->option(TextSize::kStandard), Qt::LeftButton);
        // Must return to the exact first value, so sizes have to be worked out from the base and
        // not from the enlarged font.
        QCOMPARE(shellTitle->font().pixelSize(), titlePixels);
        QTRY_COMPARE(tiles->gridSize().height(), tileHeight);
        QCOMPARE(Preferences::getInt(TextSize::kKey), TextSize::kStandard);
    }

    // 100 % is the system's own text size where it asks for larger text; the other sizes
    // are what they say. A stored size is read back at the next start.
    void textSizeFactors_data()
    {
        // The system column is the factor passed to TextSize, and the factor column what must come
        // out of it together with the stored percentage.
        QTest::addColumn<double>("system");
        QTest::addColumn<int>("stored"); // 0: nothing stored
        QTest::addColumn<double>("factor");
        QTest::newRow("first start") << 1.0 << 0 << 1.0;
        // At 100 the system's 1.2 is taken over as it is.
        QTest::newRow("larger system text at 100") << 1.2 << 100 << 1.2;
        // The system's factor is not multiplied in: the result is 1.3, not 1.2 × 1.3 = 1.56.
        QTest::newRow("larger system text at 130") << 1.2 << 130 << 1.3;
        // Smaller system text does not shrink the app: 0.8 is raised to 1.0.
        QTest::newRow("smaller system text") << 0.8 << 100 << 1.0;
        // The system's factor is capped at 1.5, the same factor that the 150 % choice gives.
        QTest::newRow("system text past what the layouts take") << 2.0 << 100 << 1.5;
        QTest::newRow("115") << 1.0 << 115 << 1.15;
        // 120 is no option, so it counts as 100 %, which with a system factor of 1.0 gives 1.0 and
        // not 1.2.
        QTest::newRow("a size not offered") << 1.0 << 120 << 1.0;
    }

    void textSizeFactors()
    {
        QFETCH(double, system);
        QFETCH(int, stored);
        QFETCH(double, factor);
        // Clears what an earlier row or test stored; a stored value of 0 then leaves the key
        // missing, as at a first start.
        Preferences::remove(TextSize::kKey);
        if (stored)
            Preferences::save(TextSize::kKey, stored);
        {
            // Lives in its own block because its end matters: the scale it sets is shared by all
            // text styles.
            TextSize size(system);
            size.restore();
            QCOMPARE(size.factor(), factor);
            QCOMPARE(TextStyles::scale(), factor);
            // The title is 18 pixels at factor 1: at 1.15 that is 20.7, rounded to 21.
            QCOMPARE(TextStyles::title().font.pixelSize(), qRound(18 * factor));
        }
        // Once the object is gone the shared scale must be back at 1.0, or later tests would
        // measure enlarged text.
        QCOMPARE(TextStyles::scale(), 1.0);
        Preferences::remove(TextSize::kKey);
    }

    // In Arabic the digits follow the choice at once, on the screen showing and beneath it;
    // in English the choice does not show and numbers are Western.
    void digitsFollowTheChoiceAtOnce()
    {
        ProfileScreen* p = openProfile({}, true);
        auto* digits = p->findChild<SegmentedChoice*>(QStringLiteral("profileDigits"));
        QVERIFY(digits);
        // Asks whether the control would show within the profile, whatever the state of the window
        // itself.
        QVERIFY(digits->isVisibleTo(p));
        // The 130 % button of the text size serves as a sample of a percentage on the screen
        // showing.
        QAbstractButton* share =
            p->findChild<SegmentedChoice*>(QStringLiteral("profileTextSize"))->option(130);
        QCOMPARE(digits->checkedId(), int(DigitChoice::System));
        QCOMPARE(digits->option(int(DigitChoice::Eastern))->accessibleName(),
                 QString::fromUtf8("الأرقام المشرقية"));
        // The price stands for the screens beneath the profile; under the system's choice it has
        // Western digits here.
        QTRY_COMPARE(priceShown(shellBeneath()), QStringLiteral("1,250") + Velarin::tr("Point"));
        QCOMPARE(share->text(), QStringLiteral("130%"));
        // Three characters are below the minimum of 6, which brings up an error whose limits
        // contain digits.
        type(p->passwordInput(), QStringLiteral("abc"));
        QVERIFY(p->passwordInput()->errorText().contains(QStringLiteral("(6-22)")));

        QTest::mouseClick(digits->option(int(DigitChoice::Eastern)), Qt::LeftButton);
        QCOMPARE(Preferences::getString(NumberDisplay::kDigitsKey), QStringLiteral("eastern"));
        // The separator and the percent sign have to change along with the digits, not just the
        // digits.
        QTRY_COMPARE(priceShown(shellBeneath()), QString::fromUtf8("١٬٢٥٠") + Velarin::tr("Point"));
        QTRY_COMPARE(share->text(), QString::fromUtf8("١٣٠٪"));
        // The error was made before the choice and nothing is typed again, so its text must be
        // renewed in place.
        QTRY_VERIFY(p->passwordInput()->errorText().contains(QString::fromUtf8("(٦-٢٢)")));

        QTest::mouseClick(p->englishButton(), Qt::LeftButton);
        QTRY_VERIFY(!digits->isVisibleTo(p));
        // The stored choice is still Eastern at this point; English has to override it without
        // erasing it.
        QTRY_COMPARE(priceShown(shellBeneath()), QStringLiteral("1,250") + Velarin::tr("Point"));
        QTest::mouseClick(p->arabicButton(), Qt::LeftButton);
        QTRY_VERIFY(digits->isVisibleTo(p));
        // Back in Arabic the Eastern digits return without being chosen a second time.
        QTRY_COMPARE(priceShown(shellBeneath()), QString::fromUtf8("١٬٢٥٠") + Velarin::tr("Point"));

        // Besides checking the way back, this leaves the system's choice in force at the end of
        // the test.
        QTest::mouseClick(digits->option(int(DigitChoice::System)), Qt::LeftButton);
        QTRY_COMPARE(priceShown(shellBeneath()), QStringLiteral("1,250") + Velarin::tr("Point"));
    }
};

// Supplies main() with a widget application, which the clicks and key presses need; the moc file
// below belongs to the Q_OBJECT class defined here.
QTEST_MAIN(TestScreenProfile)
#include "tst_screen_profile.moc"
