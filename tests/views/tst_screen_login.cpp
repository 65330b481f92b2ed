// The login screen in the real main window over a real HomeBloc: sign-up with its extra
// step, sign-in, recovery and skip against the stand-in service; the reply shapes the
// service cannot produce (each field-error kind, the mended cases) from a scripted server;
// demo mode, the "login first" warning, the missing-notifications notice and the keyboard.
#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

#include "api/error_texts.h"
#include "app/app_context.h"
#include "app/main_window.h"
#include "app/root_page.h"
#include "app_harness.h"
#include "core/push_service.h"
#include "core/secret_store.h"
#include "core/session.h"
#include "core/translation.h"
#include "core/translator.h"
#include "fixture_server.h"
#include "screens/home/home_screen.h"
#include "screens/login/login_screen.h"
#include "service_process.h"
#include "state/home_bloc.h"
#include "widgets/controls/buttons.h"
#include "widgets/forms/login_form_card.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/snack_bar.h"

using namespace velarin;

namespace {

// A student record as bare JSON text. The scripted replies are glued together around it, a prefix
// ending in "data": before it and a closing brace after it, so it must stay one complete JSON
// object. Its email is also the one that replies() expects in the stored record after a success.
const QByteArray kUser =
    R"({"id":7,"name":"Lina","email":"lina@academy.example","phone":"0791234567"})";

QByteArray body(const QByteArray& json)
{
    return json;
}

} // namespace

class TestScreenLogin : public QObject
{
    Q_OBJECT

    static constexpr std::chrono::milliseconds kShortAnimation{60};

    // Members are destroyed in reverse order of declaration, so the app goes before the two
    // servers it talks to. Keep the app last.
    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<FixtureServer> fixture;
    std::unique_ptr<AppHarness> app;

    // Brings up a fresh app against the given root address. The tweak reaches the harness
    // constructor, so settings such as deviceId, platform or probePort are in place before start()
    // runs.
    void startOn(const QUrl& root, const std::function<void(AppConfig&)>& tweak = {})
    {
        // make_unique builds the new harness before the assignment would drop the old one. The
        // explicit reset keeps two apps from existing at the same time.
        app.reset();
        app = std::make_unique<AppHarness>(root, tweak);
        // Every case starts with nothing stored.
        app->context().secretStore().writeToken(QString());
        // The empty token has to be written out before start(), or the app could come up with the
        // token of an earlier case.
        QVERIFY(app->context().secretStore().flush());
        app->start();
        // With no token the app must open on a visible login screen. form() and the helpers built
        // on it depend on that.
        QVERIFY(screen());
    }

    // Like startOn(), but against a scripted server. The fallback answers requests that have no
    // route of their own with a successful empty list, so a case only scripts the reply it is
    // about.
    void startOnFixture(const std::function<void(AppConfig&)>& tweak = {})
    {
        // The old app goes first because it may still be using the fixture that the next line
        // replaces.
        app.reset();
        fixture = std::make_unique<FixtureServer>();
        fixture->setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));
        startOn(fixture->url(), tweak);
    }

    // The login screen showing (inside the root page or pushed).
    LoginScreen* screen()
    {
        // The root page and a pushed page can each hold a login screen, so the visible one is
        // taken, not the first one found.
        for (LoginScreen* s : app->window().findChildren<LoginScreen*>())
            if (s->isVisible())
                return s;
        // Null is a normal answer once the app has moved on to the home screen. Callers that may
        // run at that moment have to check for it.
        return nullptr;
    }
    // Looks the form up afresh on each call, so no pointer is kept across a page change. It
    // dereferences screen() unchecked and may be called only while a login screen is visible.
    LoginFormCard* form() { return screen()->form(); }

    // Replaces the content instead of adding to it, which lets a case correct a field it has
    // already filled. The text arrives as key events, so the input reacts as it does to real
    // typing.
    void type(AppTextInput* input, const QString& text)
    {
        input->lineEdit()->clear();
        QTest::keyClicks(input->lineEdit(), text);
    }

    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Finds a button by object name and class within the current form. A name that does not match
    // gives null, so renaming a button in the form breaks the cases here at run time, not at
    // compile time.
    ActionButton* button(const char* name)
    {
        return form()->findChild<ActionButton*>(QString::fromLatin1(name));
    }

    // Fills the sign-in face and submits it, then returns without waiting for the reply. The
    // caller waits for the notice, the home screen or the request.
    void signInWith(const QString& email, const QString& password)
    {
        type(form()->userInput(), email);
        type(form()->passwordInput(), password);
        click(button("loginSubmit"));
    }

    // Returns at once if a notice is already up, so it cannot tell a second notice from the first.
    // Cases that expect another one wait for a changed title or count the noticeShown signal.
    bool waitForNotice()
    {
        // The screen is checked first because a success can remove the login screen between two
        // polls, and form() would then go through a null pointer.
        return AppHarness::waitFor([this] { return screen() && form()->notice(); });
    }

    // Waits until the page on top is the home screen, recognised by its class name. This is how
    // the cases see that a sign-in or a skip went through.
    bool waitForHome()
    {
        return AppHarness::waitFor(
            [this] { return app->topClass() == QLatin1String("HomeScreen"); });
    }

    // Reads the token from the secret store and not from the session, so a case can check that
    // both hold the same value. The read is asynchronous; waitFor() runs an event loop until it is
    // done.
    QString storedToken() { return QCoro::waitFor(app->context().secretStore().readToken()); }

private Q_SLOTS:
    // Runs once before the first case. The process started here serves every case that uses
    // service->root().
    void initTestCase()
    {
        service = std::make_unique<ServiceProcess>();
        QVERIFY(service->isRunning());
    }

    // Qt Test runs this after each test function and after each data row, also when one failed.
    // The app goes before the fixture it is connected to; the shared service stays up.
    void cleanup()
    {
        app.reset();
        fixture.reset();
    }

    // Walks the whole sign-up: a mismatch in the passwords, the extra step, a refused phone
    // number, then the accepted registration that ends on the home screen.
    void signUpWithExtraStep()
    {
        // The device id is sent to the server as mobile_id, as wire() shows. The cases that set
        // one here each use a different value.
        startOn(service->root(),
                [](AppConfig& c) { c.deviceId = QStringLiteral("login-signup-device"); });
        QCOMPARE(app->topClass(), QStringLiteral("RootPage"));
        click(button("loginSwitch"));
        QCOMPARE(form()->face(), LoginFormCard::Face::SignUp);
        type(form()->userInput(), QStringLiteral("new.student@academy.example"));
        type(form()->passwordInput(), QStringLiteral("secret-77"));
        // Differs from the password in the last digit on purpose: the submit must put the mismatch
        // error on the confirm field.
        type(form()->confirmInput(), QStringLiteral("secret-78"));
        click(button("loginSubmit"));
        QCOMPARE(form()->confirmInput()->errorText(), ErrorTexts::mismatch());
        type(form()->confirmInput(), QStringLiteral("secret-77"));
        // Typing the matching password clears the error by itself, before the form is submitted
        // again.
        QCOMPARE(form()->confirmInput()->errorText(), QString());
        click(button("loginSubmit"));
        // Submitting the sign-up face sends nothing yet. It only leads to the extra face, which
        // asks for the name and phone; the request goes out from there.
        QCOMPARE(form()->face(), LoginFormCard::Face::Extra);

        // The phone is checked before anything is sent.
        type(form()->extraInput(QStringLiteral("Username")), QStringLiteral("Noor"));
        // "12345" must be refused on the spot, while the ten digits of "0791112223" further down
        // are accepted.
        type(form()->extraInput(QStringLiteral("Phone")), QStringLiteral("12345"));
        click(button("loginExtraSubmit"));
        QCOMPARE(form()->extraInput(QStringLiteral("Phone"))->errorText(),
                 ErrorTexts::phoneError());
        // The log belongs to the shared service, so this holds only while no earlier case has
        // registered an account. Qt Test runs the slots in the order they are declared; keep this
        // case ahead of others that sign up.
        QVERIFY(!service->log().contains(QStringLiteral("/api/register")));
        type(form()->extraInput(QStringLiteral("Phone")), QStringLiteral("0791112223"));
        click(button("loginExtraSubmit"));

        QVERIFY(waitForNotice());
        QCOMPARE(form()->noticeTitle(), Velarin::tr("Success"));
        QVERIFY(waitForHome());
        QCOMPARE(app->navigator().depth(), 1); // the root page was replaced
        QVERIFY(!app->context().session().token.isEmpty());
        // A success has to reach both places: the session for the running app and the secret store
        // for later starts.
        QCOMPARE(storedToken(), app->context().session().token);
        const LoginRecord& user = app->bloc().state().loginResponse();
        QVERIFY(user);
        QCOMPARE(user->email, QStringLiteral("new.student@academy.example"));
        // The name comes from the Username field of the extra step, so this shows that both faces
        // went into one registration.
        QCOMPARE(user->name, QStringLiteral("Noor"));
        QVERIFY(service->log().contains(QStringLiteral("/api/register")));
    }

    // Uses one form for a refused and then an accepted sign-in, which shows that a refusal leaves
    // the form ready for another try.
    void signInAndWrongPassword()
    {
        QVERIFY(service->addAccount(QStringLiteral("huda@academy.example"),
                                    QStringLiteral("right-pass")));
        startOn(service->root(),
                [](AppConfig& c) { c.deviceId = QStringLiteral("login-signin-device"); });

        signInWith(QStringLiteral("huda@academy.example"), QStringLiteral("wrong-pass"));
        QVERIFY(waitForNotice());
        QCOMPARE(form()->noticeTitle(), Velarin::tr("Error"));
        QCOMPARE(form()->noticeText(), Velarin::tr("These credentials do not match our records."));
        // tr() returns the English source text when it has no translation, so the comparison above
        // would also pass with no table loaded. This line makes sure that the text really was
        // translated.
        QVERIFY(form()->noticeText() !=
                QStringLiteral("These credentials do not match our records."));
        QVERIFY(app->context().session().token.isEmpty());
        // The form must leave its busy state after a refusal, or the second sign-in below could
        // not be submitted.
        QVERIFY(!form()->isBusy());
        QVERIFY(screen());

        signInWith(QStringLiteral("huda@academy.example"), QStringLiteral("right-pass"));
        QVERIFY(waitForHome());
        QVERIFY(!app->context().session().token.isEmpty());
        QCOMPARE(storedToken(), app->context().session().token);
        auto* home = qobject_cast<HomeScreen*>(app->top());
        QVERIFY(home->logoutButton()->isVisible());
        // The home screen registers itself in the context as the shell; it must be the very page
        // that is on top.
        QCOMPARE(app->context().homeShell.data(), home);
    }

    // After too many wrong passwords the service refuses even the right one for a while: the
    // form shows that refusal in the student's language and nobody is signed in.
    void heldBackAfterWrongPasswords()
    {
        // A process of its own keeps the low limit and the failed attempts away from the shared
        // service, whose other cases sign in with wrong passwords too.
        ServiceProcess strict({QStringLiteral("--throttle-limit"), QStringLiteral("2")});
        QVERIFY(strict.isRunning());
        QVERIFY(
            strict.addAccount(QStringLiteral("rana@academy.example"), QStringLiteral("rana-pass")));
        startOn(strict.root(),
                [](AppConfig& c) { c.deviceId = QStringLiteral("login-held-device"); });
        // The spy records every notice with its arguments. Argument 0 is the success flag and
        // argument 2 the text, which is what the checks below read.
        QSignalSpy shown(form(), &LoginFormCard::noticeShown);
        // With a limit of 2, the two wrong passwords use up the allowance, so the third attempt is
        // refused although "rana-pass" is right.
        for (const char* password : {"wrong-pass-1", "wrong-pass-2", "rana-pass"}) {
            QVERIFY(AppHarness::waitFor([this] { return !form()->isBusy(); }));
            // The notice of the previous attempt may still be showing, so waitForNotice() could
            // return too early. Waiting for the count to grow ties each pass to its own reply.
            const qsizetype before = shown.count();
            signInWith(QStringLiteral("rana@academy.example"), QLatin1String(password));
            QVERIFY(AppHarness::waitFor([&] { return shown.count() > before; }));
        }
        QCOMPARE(shown.size(), 3);
        // Index 1 is the second wrong password, still refused as bad credentials. Index 2 is the
        // right password, refused for the number of attempts.
        QCOMPARE(shown.at(1).at(2).toString(),
                 Velarin::tr("These credentials do not match our records."));
        QCOMPARE(shown.at(2).at(0).toBool(), false);
        const QString held = shown.at(2).at(2).toString();
        QCOMPARE(held, Velarin::tr("Too many failed attempts. Please try again later."));
        QVERIFY(held != QStringLiteral("Too many failed attempts. Please try again later."));
        QVERIFY(app->context().session().token.isEmpty());
        QCOMPARE(storedToken(), QString());
        // The status in the log shows that the refusal came from the service's limit and was not
        // made up by the form.
        QVERIFY(strict.log().contains(QStringLiteral("POST /api/login 429")));
        // The strict service is a local object and ends with this function, before cleanup() runs.
        // The app has to be gone by then.
        app.reset();
    }

    // Students type capitals and stray spaces: every routine checks and sends the address
    // trimmed and small, and the service knows the student.
    void addressWithCapitals_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("account");
        QTest::newRow("sign-in") << "sign-in"
                                 << "Ahmed@Example.com"
                                 << "ahmed@example.com";
        QTest::newRow("sign-in, spaces around") << "sign-in"
                                                << "  Omar.Ali@EXAMPLE.com "
                                                << "omar.ali@example.com";
        QTest::newRow("sign-up") << "sign-up"
                                 << "Reem.N@Academy.Example"
                                 << "reem.n@academy.example";
        QTest::newRow("recovery") << "recovery"
                                  << " Sara.R@Example.com"
                                  << "sara.r@example.com";
    }
    void addressWithCapitals()
    {
        QFETCH(QString, routine);
        QFETCH(QString, typed);
        QFETCH(QString, account);
        const QString password = QStringLiteral("caps-pass-1");
        // Sign-in and recovery need an account that exists. Sign-up creates it, so adding it
        // beforehand would make the address taken.
        if (routine != QLatin1String("sign-up"))
            QVERIFY(service->addAccount(account, password));
        // The row name is part of the device id, for example "login-caps-sign-up", so the rows do
        // not share a device on the common service.
        const QString device =
            QStringLiteral("login-caps-") + QLatin1String(QTest::currentDataTag());
        startOn(service->root(), [device](AppConfig& c) { c.deviceId = device; });

        // Recovery signs nobody in, so this branch ends at the notice. The address is typed on the
        // sign-in face and carried over to the recovery face by the form. Success means the
        // service found the account, as it answers an unknown address with an error.
        if (routine == QLatin1String("recovery")) {
            type(form()->userInput(), typed);
            click(button("loginForgot"));
            click(button("loginRecoverSubmit"));
            QVERIFY(waitForNotice());
            QCOMPARE(form()->noticeTitle(), Velarin::tr("Success"));
            return;
        }
        if (routine == QLatin1String("sign-up")) {
            click(button("loginSwitch"));
            type(form()->userInput(), typed);
            type(form()->passwordInput(), password);
            type(form()->confirmInput(), password);
            click(button("loginSubmit"));
            QCOMPARE(form()->face(), LoginFormCard::Face::Extra);
            type(form()->extraInput(QStringLiteral("Username")), QStringLiteral("Reem"));
            type(form()->extraInput(QStringLiteral("Phone")), QStringLiteral("0791112224"));
            click(button("loginExtraSubmit"));
        } else {
            signInWith(typed, password);
        }
        QVERIFY(waitForHome());
        // The record comes from the service's reply, so equality with the lowered account name
        // shows which address the service worked with.
        QCOMPARE(app->bloc().state().loginResponse()->email, account);
    }

    // Covers recovery for a known address and for an unknown one, and which face the form shows
    // after each.
    void recovery()
    {
        QVERIFY(service->addAccount(QStringLiteral("sara@academy.example"),
                                    QStringLiteral("sara-pass")));
        startOn(service->root());
        type(form()->userInput(), QStringLiteral("sara@academy.example"));
        click(button("loginForgot"));
        QCOMPARE(form()->face(), LoginFormCard::Face::Recover);
        // The address typed for sign-in is carried over, so the student need not type it twice.
        QCOMPARE(form()->recoverInput()->text(), QStringLiteral("sara@academy.example"));
        click(button("loginRecoverSubmit"));
        QVERIFY(waitForNotice());
        QCOMPARE(form()->noticeTitle(), Velarin::tr("Success"));
        // A success returns to the sign-in face, while the refusal at the end of this case stays
        // on the recovery face so the address can be corrected.
        QCOMPARE(form()->face(), LoginFormCard::Face::SignIn);
        QVERIFY(service->log().contains(QStringLiteral("/api/forget/password")));

        // An address the academy does not know: the service names the "email" field.
        click(button("loginForgot"));
        type(form()->recoverInput(), QStringLiteral("nobody@academy.example"));
        click(button("loginRecoverSubmit"));
        // The "Success" notice from the first half may still be up, so this waits for the title to
        // change instead of for any notice.
        QVERIFY(
            AppHarness::waitFor([this] { return form()->noticeTitle() == Velarin::tr("Error"); }));
        QCOMPARE(form()->noticeText(), ErrorTexts::emailError());
        QCOMPARE(form()->face(), LoginFormCard::Face::Recover);
    }

    // Reply shapes and what the form shows; "" expected means success. The rows hold the
    // English keys (the tables are installed only once the app runs).
    void replies_data()
    {
        QTest::addColumn<QString>("routine"); // login or register
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        const QByteArray ok = R"({"status":"success","access_token":"tok-1","data":)" + kUser + "}";
        QTest::newRow("login ok") << "login" << 200 << ok << "";
        // For a login, a message without a status counts as a refusal even with HTTP 200.
        QTest::newRow("login message, no status")
            << "login" << 200 << QByteArray(R"({"message":"This account is blocked."})")
            << Velarin::tr("This account is blocked.");
        // Without a status of "error", a known field decides the text and the general message is
        // passed over.
        QTest::newRow("login email")
            << "login" << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":{"email":["x"]}})")
            << ErrorTexts::emailError();
        // Two fields at once show the order of precedence: password comes before name here, and
        // mobile_id before phone in the next row.
        QTest::newRow("login password")
            << "login" << 422 << QByteArray(R"({"errors":{"password":["x"],"name":["y"]}})")
            << ErrorTexts::password();
        QTest::newRow("login mobile_id")
            << "login" << 422 << QByteArray(R"({"errors":{"mobile_id":["x"],"phone":["y"]}})")
            << ErrorTexts::phoneTaken();
        QTest::newRow("login phone")
            << "login" << 422 << QByteArray(R"({"errors":{"phone":["x"]}})")
            << ErrorTexts::phoneError();
        QTest::newRow("login name") << "login" << 422 << QByteArray(R"({"errors":{"name":["x"]}})")
                                    << ErrorTexts::dataError();
        // Mended: these ended as a success that had stored nothing.
        QTest::newRow("login email while status error")
            << "login" << 200
            << QByteArray(
                   R"({"status":"error","message":"This account is blocked.","errors":{"email":["x"]}})")
            << Velarin::tr("This account is blocked.");
        // "code" is not a field the form has a text for. With no message either, only the general
        // error is left; the register row with the same field does carry a message and shows it.
        QTest::newRow("login unknown kind, no message")
            << "login" << 422 << QByteArray(R"({"errors":{"code":["x"]}})") << ErrorTexts::error();
        // A status of "success" is not enough. The reply must also bring a token and a well-formed
        // user record, which this row and the next two take away one at a time.
        QTest::newRow("login without token")
            << "login" << 200 << QByteArray(R"({"status":"success","data":)" + kUser + "}")
            << ErrorTexts::error();
        QTest::newRow("login data not a record")
            << "login" << 200
            << QByteArray(R"({"status":"success","access_token":"tok-1","data":[1,2]})")
            << ErrorTexts::error();
        // The record is an object this time, but its id is text where a number is expected, so
        // reading it fails as a whole.
        QTest::newRow("login data with a bad field")
            << "login" << 200
            << QByteArray(R"({"status":"success","access_token":"tok-1","data":{"id":"seven"}})")
            << ErrorTexts::error();
        QTest::newRow("login not json")
            << "login" << 200 << QByteArray("<html>oops</html>") << ErrorTexts::error();
        QTest::newRow("login server fault")
            << "login" << 503 << QByteArray("{}") << ErrorTexts::error();
        // A refusal with a status Qt files under protocol or proxy errors is still an answer.
        QTest::newRow("login 400 refusal")
            << "login" << 400
            << QByteArray(R"({"status":"error","message":"This account is blocked."})")
            << Velarin::tr("This account is blocked.");
        QTest::newRow("login 400 bare message")
            << "login" << 400 << QByteArray(R"({"message":"Malformed request."})")
            << Velarin::tr("Malformed request.");
        QTest::newRow("login 407 refusal")
            << "login" << 407
            << QByteArray(R"({"status":"error","message":"Sign-in is paused for maintenance."})")
            << "Sign-in is paused for maintenance.";
        QTest::newRow("login 429 refusal")
            << "login" << 429
            << QByteArray(R"({"status":"error","message":"Too many attempts, wait a minute."})")
            << "Too many attempts, wait a minute.";

        QTest::newRow("register ok") << "register" << 200 << ok << "";
        // A message alone does not make a sign-up fail.
        QTest::newRow("register ok with a message")
            << "register" << 200
            << QByteArray(
                   R"({"status":"success","message":"Welcome","access_token":"tok-1","data":)" +
                   kUser + "}")
            << "";
        QTest::newRow("register email")
            << "register" << 422
            << QByteArray(
                   R"({"message":"The given data was invalid.","errors":{"email":["taken"]}})")
            << ErrorTexts::emailError();
        QTest::newRow("register phone")
            << "register" << 422 << QByteArray(R"({"errors":{"phone":["x"]}})")
            << ErrorTexts::phoneError();
        // Mended: a refusal with status "error" fails with its message, field errors or not.
        QTest::newRow("register status error")
            << "register" << 200
            << QByteArray(R"({"status":"error","message":"This account is blocked."})")
            << Velarin::tr("This account is blocked.");
        QTest::newRow("register status error with errors")
            << "register" << 200
            << QByteArray(
                   R"({"status":"error","message":"This account is blocked.","errors":{"email":["x"]}})")
            << Velarin::tr("This account is blocked.");
        QTest::newRow("register unknown kind")
            << "register" << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":{"code":["x"]}})")
            << Velarin::tr("The given data was invalid.");
        QTest::newRow("register without token")
            << "register" << 200 << QByteArray(R"({"status":"success","data":)" + kUser + "}")
            << ErrorTexts::error();
        QTest::newRow("register transport failure")
            << "register" << 500 << QByteArray("{}") << ErrorTexts::error();
        QTest::newRow("register 400 refusal")
            << "register" << 400
            << QByteArray(R"({"status":"error","message":"This account is blocked."})")
            << Velarin::tr("This account is blocked.");
    }
    // Plays one row: scripts the reply, submits the matching form and checks either the home
    // screen and the token or the notice and an untouched session.
    void replies()
    {
        QFETCH(QString, routine);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        startOnFixture();
        // Shortens the success mark to 60 ms, which keeps the rows quick and makes the wait at the
        // end of this function short.
        form()->setSuccessAnimation(kShortAnimation);
        // The routine name doubles as the last part of the path, so "login" is answered at
        // /api/login and "register" at /api/register.
        fixture->route("/api/" + routine.toLatin1(), FixtureResponse::json(status, body(reply)));

        if (routine == QLatin1String("login")) {
            signInWith(QStringLiteral("lina@academy.example"), QStringLiteral("pass-123"));
        } else {
            // The first submit only opens the extra face; the request goes out with the second
            // one.
            click(button("loginSwitch"));
            type(form()->userInput(), QStringLiteral("lina@academy.example"));
            type(form()->passwordInput(), QStringLiteral("pass-123"));
            type(form()->confirmInput(), QStringLiteral("pass-123"));
            click(button("loginSubmit"));
            type(form()->extraInput(QStringLiteral("Username")), QStringLiteral("Lina"));
            type(form()->extraInput(QStringLiteral("Phone")), QStringLiteral("0791234567"));
            click(button("loginExtraSubmit"));
        }
        // Makes sure that the form did send something, so that the result below comes from the
        // scripted reply and not from a check made before sending.
        QVERIFY(fixture->waitForRequests(1));
        if (expected.isEmpty()) {
            QVERIFY(waitForHome());
            QCOMPARE(app->context().session().token, QStringLiteral("tok-1"));
            QCOMPARE(app->bloc().state().loginResponse()->email,
                     QStringLiteral("lina@academy.example"));
            return;
        }
        QVERIFY(waitForNotice());
        QCOMPARE(form()->noticeTitle(), Velarin::tr("Error"));
        // The row holds the English key, while the notice shows the text in the app's language, so
        // the key is translated now that the tables are loaded.
        QCOMPARE(form()->noticeText(), translate(expected));
        // Nothing is stored and nobody is signed in.
        QVERIFY(app->context().session().token.isEmpty());
        QCOMPARE(storedToken(), QString());
        // Both no record at all and a record without an email count as nobody signed in.
        QVERIFY(!app->bloc().state().loginResponse() ||
                app->bloc().state().loginResponse()->email.isEmpty());
        // No event marks a sign-in that never happens: outlast the success mark, after which a
        // success would have left the login screen.
        QTest::qWait(3 * kShortAnimation.count());
        QCOMPARE(app->topClass(), QStringLiteral("RootPage"));
    }

    // Checks what a registration puts on the wire, field by field.
    void wire()
    {
        startOnFixture([](AppConfig& c) { c.deviceId = QStringLiteral("dev-42"); });
        // The reply is a refusal so that the app stays where it is. Only the request matters here.
        fixture->route("/api/register",
                       FixtureResponse::json(200, R"({"status":"error","message":"x"})"));
        click(button("loginSwitch"));
        type(form()->userInput(), QStringLiteral("lina@academy.example"));
        // Arabic-Indic digits in the password become Latin; the phone goes as typed.
        // (QTest types ASCII only: the Arabic digits are put in directly.)
        form()->passwordInput()->setText(QString::fromUtf8("pass-١٢٣"));
        form()->confirmInput()->setText(QString::fromUtf8("pass-١٢٣"));
        click(button("loginSubmit"));
        type(form()->extraInput(QStringLiteral("Username")), QStringLiteral("Lina"));
        // A valid number followed by a space and an Arabic-Indic nine. It has to pass the phone
        // check and arrive with both still in place, unlike the digits of the password.
        const QString phone = QStringLiteral("0791234567 ") + QString::fromUtf8("٩");
        form()->extraInput(QStringLiteral("Phone"))->setText(phone);
        click(button("loginExtraSubmit"));
        QVERIFY(fixture->waitForRequests(1));
        const FixtureRequest r = fixture->requests().first();
        QCOMPARE(r.path, QByteArray("/api/register"));
        QCOMPARE(r.formField("email"), QStringLiteral("lina@academy.example"));
        QCOMPARE(r.formField("password"), QStringLiteral("pass-123"));
        QCOMPARE(r.formField("phone"), phone);
        QCOMPARE(r.formField("name"), QStringLiteral("Lina"));
        QCOMPARE(r.formField("mobile_id"), QStringLiteral("dev-42"));
        // Without a change of platform, noti_id is this fixed word. The two mobile cases below set
        // "android" and see an empty value or the push id instead.
        QCOMPARE(r.formField("noti_id"), QStringLiteral("windows"));
    }

    void demoModeSignsInToTheDemoAccount_data()
    {
        QTest::addColumn<bool>("signUpFace");
        QTest::newRow("sign-in face") << false;
        QTest::newRow("sign-up face") << true;
    }
    // In demo mode whatever is typed is replaced by the configured demo account, from either face.
    void demoModeSignsInToTheDemoAccount()
    {
        QFETCH(bool, signUpFace);
        startOnFixture();
        // Set after the app has started, so the form has to look at the flag when it submits and
        // not when it is built.
        app->context().session().isDemo = true;
        fixture->route(
            "/api/login",
            FixtureResponse::json(200, R"({"status":"success","access_token":"tok-demo","data":)" +
                                           kUser + "}"));
        // The complete sign-up is filled in, extra step included, and must still end as a plain
        // login request.
        if (signUpFace) {
            click(button("loginSwitch"));
            type(form()->userInput(), QStringLiteral("typed@academy.example"));
            type(form()->passwordInput(), QStringLiteral("typed-pass"));
            type(form()->confirmInput(), QStringLiteral("typed-pass"));
            click(button("loginSubmit"));
            type(form()->extraInput(QStringLiteral("Username")), QStringLiteral("T"));
            type(form()->extraInput(QStringLiteral("Phone")), QStringLiteral("0791234567"));
            click(button("loginExtraSubmit"));
        } else {
            signInWith(QStringLiteral("typed@academy.example"), QStringLiteral("typed-pass"));
        }
        QVERIFY(waitForHome());
        const FixtureRequest r = fixture->requests().first();
        QCOMPARE(r.path, QByteArray("/api/login")); // no account is made
        // The home screen may have sent requests of its own by now, so the whole list is searched
        // and not just the first entry.
        for (const FixtureRequest& other : fixture->requests())
            QVERIFY(other.path != "/api/register");
        const AppConfig& c = app->context().config();
        QCOMPARE(r.formField("email"), c.demoEmail);
        QCOMPARE(r.formField("password"), c.demoPassword);
        // In demo mode the demo password also takes the place of the device id.
        QCOMPARE(r.formField("mobile_id"), c.demoPassword);
        // The demo student has no profile button.
        QVERIFY(!qobject_cast<HomeScreen*>(app->top())->profileButton()->isVisible());
    }

    // The same kind of table as for replies(), with the recovery address as the single routine.
    void recoveryReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected"); // "" = success
        // The message of a successful reply is not compared. Only the title is checked when
        // nothing is expected.
        QTest::newRow("no errors")
            << 200 << QByteArray(R"({"status":"success","message":"whatever"})") << "";
        // A refusal and a transport failure are errors, never "Success".
        QTest::newRow("status error")
            << 200 << QByteArray(R"({"status":"error","message":"This account is blocked."})")
            << Velarin::tr("This account is blocked.");
        QTest::newRow("transport failure") << 502 << QByteArray("{}") << ErrorTexts::error();
        QTest::newRow("400 refusal")
            << 400 << QByteArray(R"({"status":"error","message":"This account is blocked."})")
            << Velarin::tr("This account is blocked.");
        QTest::newRow("phone kind")
            << 422 << QByteArray(R"({"errors":{"phone":["x"]}})") << ErrorTexts::phoneError();
    }
    // Opens the recovery face with an empty address, fills it in there and checks the notice
    // against the row.
    void recoveryReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        startOnFixture();
        fixture->route("/api/forget/password", FixtureResponse::json(status, reply));
        click(button("loginForgot"));
        type(form()->recoverInput(), QStringLiteral("lina@academy.example"));
        click(button("loginRecoverSubmit"));
        QVERIFY(waitForNotice());
        QCOMPARE(form()->noticeTitle(),
                 expected.isEmpty() ? Velarin::tr("Success") : Velarin::tr("Error"));
        if (!expected.isEmpty())
            QCOMPARE(form()->noticeText(), translate(expected));
    }

    // The form tests the connection before it sends. When that probe fails, the student gets the
    // network text and the server sees no request.
    void noConnectionSendsNothing()
    {
        QTcpServer closed;
        // Port 0 lets the system pick a free port. The number is read while the server listens,
        // because it is gone after close(); from then on a connection to that port finds nobody
        // listening.
        closed.listen(QHostAddress::LocalHost, 0);
        const quint16 port = closed.serverPort();
        closed.close();
        startOnFixture([port](AppConfig& c) { c.probePort = port; });
        signInWith(QStringLiteral("lina@academy.example"), QStringLiteral("pass-123"));
        QVERIFY(waitForNotice());
        QCOMPARE(form()->noticeText(), ErrorTexts::networkError());
        // The fixture itself is up and reachable, so a count of zero shows that the failed probe
        // stopped the request. The count includes start-up, which must not send anything either.
        QCOMPARE(fixture->requestCount(), 0);
    }

    // A refusal's notice is in the language of the moment it shows, and follows a switch while
    // it shows.
    void noticeFollowsALanguageSwitch_data()
    {
        QTest::addColumn<bool>("whileShowing");
        QTest::newRow("switched while the request runs") << false;
        QTest::newRow("switched while the notice shows") << true;
    }
    // Switches to English at one of two moments, before the reply arrives or after the notice is
    // up. Both must end with the English text.
    void noticeFollowsALanguageSwitch()
    {
        QFETCH(bool, whileShowing);
        startOnFixture();
        const QString english = QStringLiteral("These credentials do not match our records.");
        FixtureResponse refusal = FixtureResponse::json(
            200, QJsonDocument(QJsonObject{{"status", "error"}, {"message", english}}).toJson());
        // A held reply waits until releaseAll(), so the switch is certain to happen while the
        // request is still running.
        if (!whileShowing)
            refusal.held();
        fixture->route("/api/login", refusal);
        signInWith(QStringLiteral("lina@academy.example"), QStringLiteral("pass-123"));
        // The request must have reached the server before the language changes, or the first row
        // would not test a switch during a request.
        QVERIFY(fixture->waitForRequests(1));
        if (whileShowing) {
            QVERIFY(waitForNotice());
            QCOMPARE(form()->noticeText(), Velarin::tr(english.toUtf8().constData()));
            // Shows that the notice was not in English to begin with; otherwise the final
            // comparison would prove nothing.
            QVERIFY(form()->noticeText() != english);
        }
        app->context().languageHost().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCoreApplication::processEvents(); // the language change reaches the windows posted
        // The reply is let go only after the switch has been processed, so this notice is made
        // entirely in the new language.
        if (!whileShowing) {
            fixture->releaseAll();
            QVERIFY(waitForNotice());
        }
        QCOMPARE(form()->noticeText(), english);
    }

    // Skip leads to the home screen with no token and no logout button, and leaves no login page
    // to go back to.
    void skipLeavesAsVisitor()
    {
        startOnFixture();
        ActionButton* skip = screen()->skipButton();
        QCOMPARE(skip->text(), Velarin::tr("Skip >>"));
        // Bottom-left, also right to left.
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        // The button's rectangle is mapped into the screen's coordinates, since it may sit inside
        // another widget. The checks then want it to start in the left quarter and end in the
        // bottom quarter.
        const QRect r(skip->mapTo(screen(), QPoint(0, 0)), skip->size());
        QVERIFY(r.left() < screen()->width() / 4);
        QVERIFY(r.bottom() > screen()->height() * 3 / 4);
        click(skip);
        QVERIFY(waitForHome());
        QCOMPARE(app->navigator().depth(), 1);
        auto* home = qobject_cast<HomeScreen*>(app->top());
        QVERIFY(!home->logoutButton()->isVisible());
        QVERIFY(app->context().session().token.isEmpty());
    }

    // A login page made with true warns that signing in is required; keyboardOnly() makes one with
    // false.
    void loginRequiredWarns()
    {
        startOnFixture();
        app->navigator().push(app->screens().loginPage(true));
        AnimatedDialog* dialog = nullptr;
        // The dialog is looked up anew on each poll and kept through the reference capture, so the
        // checks below use the one that was found visible.
        QVERIFY(AppHarness::waitFor([&] {
            dialog = app->window().findChild<AnimatedDialog*>();
            return dialog && dialog->isVisible();
        }));
        QCOMPARE(dialog->type(), AnimatedDialog::Type::Warning);
        QCOMPARE(dialog->windowTitle(), Velarin::tr("Warning"));
        QCOMPARE(dialog->buttons().size(), 1);
        QCOMPARE(dialog->buttons().first()->text(), Velarin::tr("Ok"));
        click(dialog->buttons().first());
        // Waits until the dialog is gone from the window's children, not just hidden, before the
        // navigator is used again.
        QVERIFY(AppHarness::waitFor([&] { return !app->window().findChild<AnimatedDialog*>(); }));
        // Esc on the sign-in face leaves the pushed login screen.
        QCOMPARE(app->navigator().depth(), 2);
        app->navigator().back();
        QCOMPARE(app->navigator().depth(), 1);
    }

    // On a mobile platform without a push id the sign-in still succeeds; the student is told that
    // no notifications will arrive.
    void mobileWithoutPushIdShowsTheNotice()
    {
        startOnFixture([](AppConfig& c) { c.platform = QStringLiteral("android"); });
        fixture->route(
            "/api/login",
            FixtureResponse::json(200, R"({"status":"success","access_token":"tok-1","data":)" +
                                           kUser + "}"));
        signInWith(QStringLiteral("lina@academy.example"), QStringLiteral("pass-123"));
        QVERIFY(waitForHome());
        // An empty and a null QString compare equal, so this asks only that no push id was sent.
        QCOMPARE(fixture->requests().first().formField("noti_id"), QString());
        SnackBar* bar = SnackBar::current(&app->window());
        QVERIFY(bar);
        // The leading space belongs to the text and must be kept for the comparison to hold.
        QCOMPARE(bar->text(),
                 QString::fromUtf8(" لن يتم استقبال اشعارات بسبب ان الجهاز لا يدعم ذلك"));
    }

    // The counterpart of the case above: with push set up, its id goes out as noti_id and no
    // notice appears.
    void mobileWithPushIdSendsIt()
    {
        startOnFixture([](AppConfig& c) { c.platform = QStringLiteral("android"); });
        // As start-up's push set-up does on the mobile builds.
        app->context().pushService().setAppId(app->context().config().pushAppId);
        const QString id = app->context().pushService().userId().value_or(QString());
        // An empty id would make the comparison with noti_id below pass without showing anything.
        QVERIFY(!id.isEmpty());
        fixture->route(
            "/api/login",
            FixtureResponse::json(200, R"({"status":"success","access_token":"tok-1","data":)" +
                                           kUser + "}"));
        signInWith(QStringLiteral("lina@academy.example"), QStringLiteral("pass-123"));
        QVERIFY(waitForHome());
        QCOMPARE(fixture->requests().first().formField("noti_id"), id);
        QVERIFY(!SnackBar::current(&app->window()));
    }

    // Signs in without the mouse, then checks the Tab order and Esc on the sign-up face.
    void keyboardOnly()
    {
        startOnFixture();
        fixture->route(
            "/api/login",
            FixtureResponse::json(200, R"({"status":"success","access_token":"tok-1","data":)" +
                                           kUser + "}"));
        app->window().activateWindow();
        // Qt reports a focus widget only for the active window, so without this wait focusWidget()
        // could be null below.
        QVERIFY(QTest::qWaitForWindowActive(&app->window()));
        form()->userInput()->setFocus();
        // Keys go to whatever has the focus, not to a named input. A wrong focus step therefore
        // shows up as text in the wrong field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("lina@academy.example"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // to the password
        QCOMPARE(QApplication::focusWidget(), form()->passwordInput()->lineEdit());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pass-123"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // submits
        QVERIFY(waitForHome());

        // Tab order on the sign-up face follows the reading order.
        app->navigator().push(app->screens().loginPage(false));
        // The home screen was on top until now, so screen() is null until the pushed login page
        // becomes visible.
        QVERIFY(AppHarness::waitFor([this] { return screen() != nullptr; }));
        click(button("loginSwitch"));
        form()->userInput()->setFocus();
        // Three Tabs lead from the address to the password, the confirmation and the submit
        // button. A field added to this face needs its own step here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form()->passwordInput()->lineEdit());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form()->confirmInput()->lineEdit());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("loginSubmit"));
        // Esc goes back to the sign-in face first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Esc changes the face and keeps the page, so the form is still there to be asked.
        QCOMPARE(form()->face(), LoginFormCard::Face::SignIn);
    }
};

QTEST_MAIN(TestScreenLogin)
#include "tst_screen_login.moc"
