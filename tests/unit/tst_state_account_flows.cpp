// Sign-in, sign-up and password recovery over a real HomeBloc and a scripted loopback
// server, without any screen: what each reply gives (outcome, the key of the text for the
// student, what is stored), what goes on the wire, demonstration mode, a missing connection or
// device id, and one run at a time.
#include <QCoroTask>
#include <QTest>

#include "api/connectivity_checker.h"
#include "api/error_texts.h"
#include "api/http_manager.h"
#include "bloc_fixture.h"
#include "core/secret_store.h"
#include "core/session.h"
#include "fixture_server.h"
#include "state/account_flows.h"

using namespace velarin;

using Kind = AccountOutcome::Kind;
using Failure = AccountFailure::Kind;
using Text = ErrorTexts::Text;

namespace {

// The failures' texts are checked by their keys: the screen translates them as it shows them.
QString key(Text text)
{
    return ErrorTexts::key(text);
}

// verifySignedIn() looks for this e-mail and watermark in the state after a sign-in, so a change
// here has to be made there too.
const QByteArray kStudent = R"({"id":7,"name":"Lina","email":"lina@academy.example",)"
                            R"("phone":"0791234567","watermark":"WM-7"})";
// Built from kStudent, which has to stay above it: objects of one file are initialised in the
// order they are defined. The token tok-1 is the one verifySignedIn() expects in the session and
// in the store.
const QByteArray kSignedIn =
    R"({"status":"success","access_token":"tok-1","data":)" + kStudent + "}";

} // namespace

// Each case gets a fresh BlocFixture from init(), routes a scripted reply on its server, runs a
// flow over services() and then checks three sides: the outcome, the requests the server counted,
// and the session, store and bloc state through verifySignedIn() or verifyNothingStored().
class TestStateAccountFlows : public QObject
{
    Q_OBJECT

    std::unique_ptr<BlocFixture> fx;
    // What the device id callback of services() hands out. A case may change it any time before
    // the flow asks.
    DeviceIds ids;
    // Counts the calls of that callback, so wire() can check that one run asks just once.
    int idRequests = 0;

    // A null checker means the context's own. Needs a live fx, as everything but the ids is taken
    // from its context or bloc.
    AccountServices services(ConnectivityChecker* checker = nullptr)
    {
        return {.http = fx->context().httpManager(),
                .connectivity = checker ? *checker : fx->context().connectivityChecker(),
                .secrets = fx->context().secretStore(),
                .machine = fx->bloc(),
                .config = fx->context().config(),
                .deviceIds = [this] {
                    // Reads the members when the flow calls it, not when services() runs, so a
                    // change to ids made in between still counts.
                    ++idRequests;
                    return ids;
                }};
    }

    // Runs one flow ("sign-in", "sign-up" or "recovery") to its end.
    AccountOutcome run(const QString& flow, const AccountServices& with)
    {
        // The flow is a temporary that lives to the end of the full expression. waitFor() returns
        // only when the run is over, so the coroutine never outlives its flow. A case that has to
        // act in the middle of a run must keep the flow in a variable instead.
        if (flow == QLatin1String("sign-in"))
            return QCoro::waitFor(SignInFlow(with).run(QStringLiteral("lina@academy.example"),
                                                       QStringLiteral("pass-123")));
        if (flow == QLatin1String("sign-up"))
            return QCoro::waitFor(SignUpFlow(with).run(
                QStringLiteral("lina@academy.example"), QStringLiteral("pass-123"),
                QStringLiteral("Lina"), QStringLiteral("0791234567")));
        // Any other name ends up here, so a new flow needs its own branch above and one in
        // pathOf(), or it is run as a recovery.
        return QCoro::waitFor(RecoveryFlow(with).run(QStringLiteral("lina@academy.example")));
    }

    static QByteArray pathOf(const QString& flow)
    {
        if (flow == QLatin1String("sign-in"))
            return "/api/login";
        if (flow == QLatin1String("sign-up"))
            return "/api/register";
        // As in run(), every name that is not one of the two above counts as recovery.
        return "/api/forget/password";
    }

    QString storedToken() { return QCoro::waitFor(fx->context().secretStore().readToken()); }

    // Nobody signed in and nothing of a student kept.
    void verifyNothingStored()
    {
        // The checks come after the bloc is idle, so that a change still on its way is not missed.
        QVERIFY(fx->waitIdle());
        QVERIFY(fx->session().token.isEmpty());
        QCOMPARE(storedToken(), QString());
        QVERIFY(fx->session().waterMark.isEmpty());
        // No login response and one with an empty e-mail both count as nobody signed in. The null
        // test has to come first, as the right side dereferences the response.
        QVERIFY(!fx->state().loginResponse() || fx->state().loginResponse()->email.isEmpty());
    }

    // A failing check in a helper like this one marks the case as failed but returns only from the
    // helper, so the calling case runs on after it.
    void verifySignedIn()
    {
        QVERIFY(fx->waitIdle());
        QCOMPARE(fx->session().token, QStringLiteral("tok-1"));
        QCOMPARE(storedToken(), QStringLiteral("tok-1"));
        QCOMPARE(fx->session().waterMark, QStringLiteral("WM-7"));
        QCOMPARE(fx->state().loginResponse()->email, QStringLiteral("lina@academy.example"));
    }

    // Has to come before any row is added: the rows stream status, reply and expected in just this
    // order.
    void addReplyColumns()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected"); // "" = done
    }

    // Rows every flow reads alike.
    static void commonRows(const QByteArray& ok)
    {
        // The caller passes its own flow's success reply, because sign-in and sign-up need a token
        // and a student in it while recovery does not.
        QTest::newRow("ok") << 200 << ok << "";
        QTest::newRow("refused") << 200
                                 << QByteArray(R"({"status":"error","message":"This account is )"
                                               R"(blocked."})")
                                 << QStringLiteral("This account is blocked.");
        // The same body as the row above under another status: with a 400 the message in the body
        // still decides, unlike the 503 at the end.
        QTest::newRow("refused with 400")
            << 400 << QByteArray(R"({"status":"error","message":"This account is blocked."})")
            << QStringLiteral("This account is blocked.");
        // With no message to show, a refusal falls back to the general text.
        QTest::newRow("refused without a message")
            << 200 << QByteArray(R"({"status":"error"})") << key(Text::Unknown);
        // For a 422 the text of the named field goes before the server's message, which is not
        // shown here.
        QTest::newRow("email taken")
            << 422
            << QByteArray(
                   R"({"message":"The given data was invalid.","errors":{"email":["taken"]}})")
            << key(Text::EmailInvalid);
        // With several fields named, one text is chosen: password goes before name, which alone
        // gives DataInvalid further down.
        QTest::newRow("password and name")
            << 422 << QByteArray(R"({"errors":{"password":["x"],"name":["y"]}})")
            << key(Text::Password);
        // The pair has a meaning of its own: phone together with mobile_id reads as a phone
        // already taken, while phone alone, in the next row, reads as an invalid one.
        QTest::newRow("mobile_id and phone")
            << 422 << QByteArray(R"({"errors":{"mobile_id":["x"],"phone":["y"]}})")
            << key(Text::PhoneTaken);
        QTest::newRow("phone") << 422 << QByteArray(R"({"errors":{"phone":["x"]}})")
                               << key(Text::PhoneInvalid);
        QTest::newRow("name") << 422 << QByteArray(R"({"errors":{"name":["x"]}})")
                              << key(Text::DataInvalid);
        // A field without a text of its own leaves the message to decide. There is none here, so
        // the general text is given; the next row has one and shows it.
        QTest::newRow("unknown kind, no message")
            << 422 << QByteArray(R"({"errors":{"code":["x"]}})") << key(Text::Unknown);
        QTest::newRow("unknown kind with a message")
            << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":{"code":["x"]}})")
            << QStringLiteral("The given data was invalid.");
        // A status of 200 is not enough, the body must be JSON.
        QTest::newRow("not json") << 200 << QByteArray("<html>oops</html>") << key(Text::Unknown);
        // Valid JSON, but not an object, so there is no status or message to read in it.
        QTest::newRow("a list") << 200 << QByteArray("[1,2]") << key(Text::Unknown);
        // The body is the full success reply, so this row shows that a 503 outweighs it: the flow
        // fails and the token inside must not be stored.
        QTest::newRow("server fault") << 503 << ok << key(Text::Unknown);
    }

    // Rows of the two flows that sign a student in.
    static void signedInRows()
    {
        // A status of success does not sign anyone in when the token is missing, even with a
        // complete student.
        QTest::newRow("without token")
            << 200 << QByteArray(R"({"status":"success","data":)" + kStudent + "}")
            << key(Text::Unknown);
        // The other way round: the token is there, but the student is a list and not an object.
        QTest::newRow("student not a record")
            << 200 << QByteArray(R"({"status":"success","access_token":"tok-1","data":[1,2]})")
            << key(Text::Unknown);
        // The id is a text where a number belongs. One bad field fails the whole sign-in, and
        // verifyNothingStored() then checks that tok-1 was not kept.
        QTest::newRow("student with a bad field")
            << 200
            << QByteArray(R"({"status":"success","access_token":"tok-1","data":{"id":"seven"}})")
            << key(Text::Unknown);
    }

private Q_SLOTS:
    // The store belongs to the fixture's context, so the fixture comes first. Writing an empty
    // token erases whatever an earlier case or run left behind, and flush() makes sure that this
    // is done before the case starts.
    void init()
    {
        fx = std::make_unique<BlocFixture>();
        fx->context().secretStore().writeToken(QString());
        QVERIFY(fx->context().secretStore().flush());
        // The push id comes back in outcome.pushId and goes out as noti_id; the device id goes out
        // as mobile_id.
        ids = {.pushId = QStringLiteral("windows"), .deviceId = QStringLiteral("dev-42")};
        idRequests = 0;
    }

    // flowOutlivedByItsServices() has emptied fx already; resetting it a second time does nothing.
    void cleanup() { fx.reset(); }

    void signIn_data()
    {
        // The columns first, then the shared rows, then those that only sign-in reads this way.
        addReplyColumns();
        commonRows(kSignedIn);
        signedInRows();
        // A sign-in that worked carries no message.
        QTest::newRow("message, no status")
            << 200 << QByteArray(R"({"message":"This account is blocked."})")
            << QStringLiteral("This account is blocked.");
        // The reply has a success status, a token and a student, yet the message alone makes the
        // sign-in fail, and tok-1 must not be stored. A sign-up with a similar reply is done.
        QTest::newRow("message beside a token")
            << 200
            << QByteArray(R"({"status":"success","message":"Check your e-mail","access_token":)"
                          R"("tok-1","data":)" +
                          kStudent + "}")
            << QStringLiteral("Check your e-mail");
        // A refusal names the e-mail only through its message; other fields by their text.
        QTest::newRow("refused naming the e-mail")
            << 200
            << QByteArray(R"({"status":"error","message":"This account is blocked.",)"
                          R"("errors":{"email":["x"]}})")
            << QStringLiteral("This account is blocked.");
        // Sign-up and recovery give the message for this same body; only sign-in turns the named
        // password into its own text.
        QTest::newRow("refused naming the password")
            << 200
            << QByteArray(R"({"status":"error","message":"This account is blocked.",)"
                          R"("errors":{"password":["x"]}})")
            << key(Text::Password);
        // A 401 gives the server's own message, not a general text.
        QTest::newRow("signed out") << 401 << QByteArray(R"({"message":"Unauthenticated."})")
                                    << QStringLiteral("Unauthenticated.");
    }

    // One body for all rows: an empty expected means the run is done and the student signed in,
    // any other value is the failure's key, with nothing stored.
    void signIn()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        fx->server().route("/api/login", FixtureResponse::json(status, reply));
        const AccountOutcome outcome = run(QStringLiteral("sign-in"), services());
        // Exactly one request whatever the reply, so a refusal or a 503 is not sent again.
        QCOMPARE(fx->server().countPath("/api/login"), 1);
        // Checked before the cases part, so a failed sign-in has to carry the push id as well.
        QCOMPARE(outcome.pushId, QStringLiteral("windows"));
        if (expected.isEmpty()) {
            QCOMPARE(outcome.kind, Kind::Done);
            verifySignedIn();
            return;
        }
        QCOMPARE(outcome.kind, Kind::Failed);
        // The key is either that of an ErrorTexts text or the server's message as it came, so one
        // comparison covers both kinds of row.
        QCOMPARE(outcome.failure.key(), expected);
        verifyNothingStored();
    }

    void signUp_data()
    {
        addReplyColumns();
        // The success reply is the same as for sign-in, since a sign-up also brings a token and a
        // student.
        commonRows(kSignedIn);
        signedInRows();
        // A message alone does not make a sign-up fail.
        QTest::newRow("ok with a message")
            << 200
            << QByteArray(R"({"status":"success","message":"Welcome","access_token":"tok-1",)"
                          R"("data":)" +
                          kStudent + "}")
            << "";
        // A refusal fails with its message, whatever fields it names.
        QTest::newRow("refused naming the password")
            << 200
            << QByteArray(R"({"status":"error","message":"This account is blocked.",)"
                          R"("errors":{"password":["x"]}})")
            << QStringLiteral("This account is blocked.");
    }

    void signUp()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        fx->server().route("/api/register", FixtureResponse::json(status, reply));
        const AccountOutcome outcome = run(QStringLiteral("sign-up"), services());
        QCOMPARE(fx->server().countPath("/api/register"), 1);
        // The new account is signed in from the sign-up reply itself; no login request follows.
        QCOMPARE(fx->server().countPath("/api/login"), 0);
        if (expected.isEmpty()) {
            QCOMPARE(outcome.kind, Kind::Done);
            verifySignedIn();
            return;
        }
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.failure.key(), expected);
        verifyNothingStored();
    }

    void recovery_data()
    {
        addReplyColumns();
        // The message in this success reply must not matter: the row expects done, where sign-in
        // would fail with it.
        commonRows(QByteArray(R"({"status":"success","message":"whatever"})"));
        QTest::newRow("refused naming the password")
            << 200
            << QByteArray(R"({"status":"error","message":"This account is blocked.",)"
                          R"("errors":{"password":["x"]}})")
            << QStringLiteral("This account is blocked.");
    }

    void recovery()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        fx->server().route("/api/forget/password", FixtureResponse::json(status, reply));
        const AccountOutcome outcome = run(QStringLiteral("recovery"), services());
        QCOMPARE(fx->server().countPath("/api/forget/password"), 1);
        // Checked for refused replies too, as the request is the same whatever the server answers.
        QCOMPARE(fx->server().lastRequest().formField("email"),
                 QStringLiteral("lina@academy.example"));
        QCOMPARE(outcome.kind, expected.isEmpty() ? Kind::Done : Kind::Failed);
        if (!expected.isEmpty())
            QCOMPARE(outcome.failure.key(), expected);
        // Recovery never signs anyone in.
        verifyNothingStored();
    }

    // Qt Test finds a data function by the name of its case, so each case that uses these rows has
    // a small _data slot calling this one. There is no case named flows, so it never runs by
    // itself.
    void flows_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::newRow("sign-in") << "sign-in";
        QTest::newRow("sign-up") << "sign-up";
        QTest::newRow("recovery") << "recovery";
    }

    void connectionCutMidReply_data() { flows_data(); }
    void connectionCutMidReply()
    {
        QFETCH(QString, flow);
        // The reply would be a complete sign-in if it arrived whole, so a flow that acted on a
        // part of it would be caught by verifyNothingStored().
        fx->server().route(
            pathOf(flow),
            FixtureResponse::json(200, kSignedIn).withFault(FixtureResponse::Fault::Reset));
        const AccountOutcome outcome = run(flow, services());
        // A cut connection does not make the flow send the request again, which could otherwise
        // make a second account in a sign-up.
        QCOMPARE(fx->server().countPath(pathOf(flow)), 1);
        QCOMPARE(outcome.kind, Kind::Failed);
        // The failure is Service and not NoConnection: the connection check had passed and the
        // request had reached the server before the cut.
        QCOMPARE(outcome.failure.kind, Failure::Service);
        QCOMPARE(outcome.failure.key(), key(Text::Unknown));
        verifyNothingStored();
    }

    void noConnectionSendsNothing_data() { flows_data(); }
    void noConnectionSendsNothing()
    {
        QFETCH(QString, flow);
        // Only the checker is pointed at a closed port. The fixture's server still listens, so a
        // request sent in spite of the failed check would be counted below.
        ConnectivityChecker offline(QStringLiteral("127.0.0.1"), closedPort());
        const AccountOutcome outcome = run(flow, services(&offline));
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.failure.kind, Failure::NoConnection);
        QCOMPARE(outcome.failure.key(), key(Text::NoConnection));
        QCOMPARE(fx->server().requestCount(), 0);
        verifyNothingStored();
    }

    void noDeviceIdSendsNothing_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<bool>("demo");
        QTest::newRow("sign-in") << "sign-in" << false;
        QTest::newRow("sign-up") << "sign-up" << false;
        // A demonstration sign-in sends a configured value as mobile_id and not this device's id,
        // but it is still refused when the device has none.
        QTest::newRow("sign-in, demonstration") << "sign-in" << true;
    }
    void noDeviceIdSendsNothing()
    {
        QFETCH(QString, flow);
        QFETCH(bool, demo);
        fx->session().isDemo = demo;
        // The push id stays set, so the missing device id alone must stop the run.
        ids.deviceId.clear();
        const AccountOutcome outcome = run(flow, services());
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.failure.kind, Failure::NoDeviceId);
        QCOMPARE(outcome.failure.key(), key(Text::DeviceId));
        QCOMPARE(fx->server().requestCount(), 0);
        verifyNothingStored();
    }

    void wire_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QStringList>("fields"); // name=value, in wire order
        // The fields are compared as one list, so a missing, extra or moved field fails the row.
        // The password is typed with other digits in wire(); this is how it must arrive.
        QTest::newRow("sign-in") << "sign-in"
                                 << QStringList{"email=lina@academy.example", "password=pass-123",
                                                "mobile_id=dev-42", "noti_id=windows"};
        // The phone goes as typed; only the password's digits are made Latin.
        QTest::newRow("sign-up") << "sign-up"
                                 << QStringList{"name=Lina",
                                                "email=lina@academy.example",
                                                "phone=0791234567 " + QString::fromUtf8("٩"),
                                                "password=pass-123",
                                                "mobile_id=dev-42",
                                                "noti_id=windows"};
    }
    void wire()
    {
        QFETCH(QString, flow);
        QFETCH(QStringList, fields);
        fx->server().route(pathOf(flow), FixtureResponse::json(200, kSignedIn));
        // The digits 1, 2 and 3 are typed as Arabic-Indic ones, so the flow has to turn them into
        // the Latin ones of pass-123 before sending.
        const QString password = QString::fromUtf8("pass-١٢٣");
        const AccountOutcome outcome =
            flow == QLatin1String("sign-in")
                ? QCoro::waitFor(
                      SignInFlow(services()).run(QStringLiteral("lina@academy.example"), password))
                : QCoro::waitFor(SignUpFlow(services())
                                     .run(QStringLiteral("lina@academy.example"), password,
                                          QStringLiteral("Lina"),
                                          QStringLiteral("0791234567 ") + QString::fromUtf8("٩")));
        QCOMPARE(outcome.kind, Kind::Done);
        QStringList sent;
        // formFields() gives the pairs as they came, so the list keeps the order on the wire.
        for (const auto& [name, value] : fx->server().lastRequest().formFields())
            sent << name + QLatin1Char('=') + value;
        QCOMPARE(sent, fields);
        // Both ids come from a single call, so a run must not ask a second time for the other one.
        QCOMPARE(idRequests, 1);
    }

    void demonstrationSignsInToTheDemoAccount_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<bool>("duringStartup");
        QTest::newRow("sign-in") << "sign-in" << false;
        QTest::newRow("sign-up") << "sign-up" << false;
        // The login shows before start-up knows of demonstration mode: a sign-in sent then
        // waits for start-up's answer.
        QTest::newRow("sign-in while start-up asks") << "sign-in" << true;
        QTest::newRow("sign-up while start-up asks") << "sign-up" << true;
    }
    void demonstrationSignsInToTheDemoAccount()
    {
        QFETCH(QString, flow);
        QFETCH(bool, duringStartup);
        // Only the login path gets a reply, for the sign-up rows too: in demonstration mode a
        // sign-up must go there as well.
        fx->server().route("/api/login", FixtureResponse::json(200, kSignedIn));
        bool starting = duringStartup;
        AccountServices with = services();
        // Holds a reference to the local flag, so the change made below is seen by a run that
        // already waits.
        with.starting = [&starting] { return starting; };
        if (duringStartup) {
            // These are variables, not temporaries as in run(), because the task is left waiting
            // over several statements and its flow must live as long.
            SignInFlow signIn(with);
            SignUpFlow signUp(with);
            QCoro::Task<AccountOutcome> running =
                flow == QLatin1String("sign-in")
                    ? signIn.run(QStringLiteral("lina@academy.example"), QStringLiteral("pass-123"))
                    : signUp.run(QStringLiteral("lina@academy.example"), QStringLiteral("pass-123"),
                                 QStringLiteral("Lina"), QStringLiteral("0791234567"));
            // Keeps the event loop turning, so a flow that did not wait for start-up would have
            // time to send its request before the count is checked.
            QTest::qWait(200);
            QCOMPARE(fx->server().requestCount(), 0);
            // No event loop turns between these two lines, so the waiting run sees the end of
            // start-up and the demonstration mode together.
            fx->session().isDemo = true; // start-up's answer
            starting = false;
            QCOMPARE(QCoro::waitFor(std::move(running)).kind, Kind::Done);
        } else {
            fx->session().isDemo = true;
            QCOMPARE(run(flow, with).kind, Kind::Done);
        }
        // No account is made; the typed address and password are not sent.
        QCOMPARE(fx->server().requestCount(), 1);
        // The count above is of all paths, so this last request is also the only one: nothing went
        // to /api/register.
        const FixtureRequest r = fx->server().lastRequest();
        QCOMPARE(r.path, QByteArray("/api/login"));
        const AppConfig& c = fx->context().config();
        QCOMPARE(r.formField("email"), c.demoEmail);
        QCOMPARE(r.formField("password"), c.demoPassword);
        // The configured password also stands in for the device id, so dev-42 must not appear. The
        // push id is still the one from ids.
        QCOMPARE(r.formField("mobile_id"), c.demoPassword);
        QCOMPARE(r.formField("noti_id"), QStringLiteral("windows"));
        verifySignedIn();
    }

    void secondRunWhileRunning_data() { flows_data(); }
    void secondRunWhileRunning()
    {
        QFETCH(QString, flow);
        // Sign-in and sign-up end as done only with a token and a student; recovery needs just the
        // status.
        const QByteArray reply =
            flow == QLatin1String("recovery") ? QByteArray(R"({"status":"success"})") : kSignedIn;
        // held() keeps the reply back until releaseAll(), which leaves the first run waiting for
        // as long as the case needs.
        fx->server().route(pathOf(flow), FixtureResponse::json(200, reply).held());
        const AccountServices with = services();
        // Each flow is one object used for every start: run() would make a new one each time, and
        // a new flow is not busy.
        SignInFlow signIn(with);
        SignUpFlow signUp(with);
        RecoveryFlow recovery(with);
        // Not a coroutine itself: it only passes on the flow's task, so no coroutine frame depends
        // on the lambda or its captures.
        const auto start = [&]() -> QCoro::Task<AccountOutcome> {
            if (flow == QLatin1String("sign-in"))
                return signIn.run(QStringLiteral("lina@academy.example"),
                                  QStringLiteral("pass-123"));
            if (flow == QLatin1String("sign-up"))
                return signUp.run(QStringLiteral("lina@academy.example"),
                                  QStringLiteral("pass-123"), QStringLiteral("Lina"),
                                  QStringLiteral("0791234567"));
            return recovery.run(QStringLiteral("lina@academy.example"));
        };
        // A QCoro task starts running when it is made, not when it is awaited, so the flow is busy
        // from this line on.
        QCoro::Task<AccountOutcome> first = start();
        // Turned away at once, while the first still checks the connection.
        QCOMPARE(QCoro::waitFor(start()).kind, Kind::Busy);
        QVERIFY(fx->server().waitForRequests(1));
        // The second stage: now the request is with the server and the run waits for the reply,
        // and another start is still turned away.
        QCOMPARE(QCoro::waitFor(start()).kind, Kind::Busy);
        QVERIFY(signIn.isRunning() || signUp.isRunning() || recovery.isRunning());
        fx->server().releaseAll();
        QCOMPARE(QCoro::waitFor(std::move(first)).kind, Kind::Done);
        // Still one request, so the two starts that were turned away sent nothing.
        QCOMPARE(fx->server().countPath(pathOf(flow)), 1);
        QVERIFY(!signIn.isRunning() && !signUp.isRunning() && !recovery.isRunning());
        // Free again afterwards.
        fx->server().route(pathOf(flow), FixtureResponse::json(200, reply));
        // The new route has no held(), so this reply comes without another release. The count goes
        // from 1 to 2.
        QCOMPARE(QCoro::waitFor(start()).kind, Kind::Done);
        QCOMPARE(fx->server().countPath(pathOf(flow)), 2);
    }

    void flowOutlivedByItsServices()
    {
        // The app closes while a sign-in waits: the run ends with a failure and touches
        // nothing of the context that is gone.
        fx->server().route("/api/login", FixtureResponse::json(200, kSignedIn).held());
        // Declared outside the fixture, so the flow itself lives on when the context is destroyed
        // below.
        SignInFlow flow(services());
        QCoro::Task<AccountOutcome> running =
            flow.run(QStringLiteral("lina@academy.example"), QStringLiteral("pass-123"));
        // The request has to be under way first, or the fixture would go before the run reached
        // the wait that this case is about.
        QVERIFY(fx->server().waitForRequests(1));
        // Takes the context and the server away while the reply is still held. From here on fx is
        // null, so the checks can only look at the outcome and verifyNothingStored() cannot be
        // used.
        fx.reset();
        const AccountOutcome outcome = QCoro::waitFor(std::move(running));
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.failure.key(), key(Text::Unknown));
    }
};

QTEST_MAIN(TestStateAccountFlows)
#include "tst_state_account_flows.moc"
