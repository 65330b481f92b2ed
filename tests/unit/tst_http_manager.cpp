// The transport and the call layer against a real loopback server: headers, exact bodies,
// status handling, the sign-out reset, the connectivity gate, the deadline and the log.
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "api/connectivity_checker.h"
#include "api/error_texts.h"
#include "api/home_data_source.h"
#include "api/http_manager.h"
#include "core/secret_store.h"
#include "core/session.h"
#include "fixture_server.h"
#include "peak_memory.h"
#include "test_env.h"

using namespace velarin;

namespace {

// Captured log of the current test row, one entry per message as category, space, text. The tests
// filter on that shape: "velarin.http ERROR flood " finds an error line of the transport for the
// call "flood".
QStringList g_log;

// Takes the place of Qt's own handler for the whole run, so messages end up in g_log and nowhere
// else. The severity is dropped, which is why the tests recognise an error by the word ERROR in
// the text.
void captureLog(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
{
    // ctx.category may be null. Such a message still gets the separating space, so the text after
    // the first space is the message either way.
    g_log << QString::fromLatin1(ctx.category ? ctx.category : "") + QLatin1Char(' ') + msg;
}

// Anything that is not an object becomes an empty one, so a lookup in a failed or textual reply
// yields an undefined value and the comparison after it fails in the normal way.
QJsonObject obj(const QJsonValue& v)
{
    return v.toObject();
}

// Waits for a call that decodes its reply; only the request it sent is looked at.
template <class T> QCoro::Task<QJsonValue> sent(QCoro::Task<T> call)
{
    // The decoded result is dropped, so a stub reply that does not decode does not matter here.
    // Having one return type for every T is what lets bodies() keep calls with different results
    // in a single table.
    co_await call;
    co_return QJsonValue();
}

} // namespace

// Makes the response a metatype, so repliesEndAtTheirLimits_data() can use a whole response as a
// column and QFETCH can read it back.
Q_DECLARE_METATYPE(FixtureResponse)

class TestHttpManager : public QObject
{
    Q_OBJECT

    // The transport and what it leans on, as the AppContext wires them.
    struct Stack
    {
        // Members are built in declaration order, so http has to stay last: it is handed the four
        // before it and is destroyed before them. The checker takes its host from the service root
        // but its port from probePort, which lets a test have the probe answer while the service
        // port is closed.
        explicit Stack(const AppConfig& c)
            : config(c), checker(c.serviceRoot.host(), quint16(c.probePort)),
              secrets(c.keychainService), http(config, session, checker, secrets)
        {}
        // A copy, because callers pass temporaries. The transport is given this member and not the
        // constructor's argument.
        AppConfig config;
        Session session;
        ConnectivityChecker checker;
        SecretStore secrets;
        HTTPManager http;
    };

    // Declared before the stack, so that it is also destroyed after it: the client goes before the
    // server it talks to.
    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<Stack> stack;

    // Needs a running server, since it reads the server's address. A negative probePort points the
    // probe at the fixture's own port, which opens the connectivity gate;
    // noConnectionSendsNothing() passes a closed port to shut it.
    AppConfig testConfig(int probePort = -1) const
    {
        AppConfig config;
        config.serviceRoot = server->url();
        config.probePort = probePort < 0 ? server->port() : probePort;
        // Short, so that the deadline tests finish quickly. Tests that move megabytes raise it,
        // for example to 30 seconds for the 15 MiB reply.
        config.requestTimeoutSeconds = 2;
        config.keychainService = QStringLiteral("velarin-test-http");
        // logNamesEntriesAndHidesPersonalValues() uses this same text as the device id and
        // requires that the log never shows it.
        config.demoPassword = QStringLiteral("demo-secret-7731");
        return config;
    }

    // The old stack goes first, while the server it was talking to still exists; the new server
    // must then exist before testConfig() asks for its port. The fallback answers any path without
    // a route with an empty success, so a test sets up just the paths it is about. Called again
    // inside a test, it gives a fresh server with no requests counted.
    void start(int probePort = -1)
    {
        stack.reset();
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));
        stack = std::make_unique<Stack>(testConfig(probePort));
    }

    // Replaces the client side alone: the server keeps its routes and its request count, and g_log
    // keeps its lines. The session starts empty again, so a token set before this call is gone.
    void restart(const AppConfig& config)
    {
        stack.reset();
        stack = std::make_unique<Stack>(config);
    }

    // These references belong to the current stack. One kept across start() or restart() would
    // dangle.
    HTTPManager& http() { return stack->http; }
    Session& session() { return stack->session; }

    // The answer's body; undefined when the request failed.
    QJsonValue post(const QString& path, const FormFields& fields = {})
    {
        // waitFor() runs the event loop until the call has finished, which is what lets a server
        // living in the same thread answer it.
        const ApiResult<ServiceAnswer> reply = QCoro::waitFor(http().post(path, fields));
        // Undefined is free to mean failure, because a reply whose body is the JSON null comes
        // back as a null value and an empty body as an empty string.
        return reply ? reply->body : QJsonValue(QJsonValue::Undefined);
    }

    // How the request failed; nothing when it was answered.
    std::optional<ApiFailure> failureOf(const QString& path, const FormFields& fields = {})
    {
        // Sends a request of its own instead of looking at an earlier one, so calling it after
        // post() puts a second request on the server.
        const ApiResult<ServiceAnswer> reply = QCoro::waitFor(http().post(path, fields));
        return reply ? std::nullopt : std::optional<ApiFailure>(reply.failure());
    }

    // The expected failure when the service gave nothing to show the user: message and field
    // errors are empty. The status stays 0 unless an HTTP status caused the refusal, such as 503.
    static ApiFailure transport(ApiFailure::Kind kind, int status = 0)
    {
        return {.kind = kind, .message = {}, .fieldErrors = {}, .status = status};
    }

private Q_SLOTS:
    // Runs once, before the first row. Debug lines are switched on so the log tests can look at
    // them too, and the handler stays installed for all later tests.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("velarin.*.debug=true"));
        qInstallMessageHandler(captureLog);
    }

    // Runs before every test row, so the exact checks on request counts and log lines begin from
    // zero and no token or route carries over from the row before.
    void init()
    {
        g_log.clear();
        start();
    }

    // Runs after a failed row as well, and keeps the order of start(): client first, then server.
    void cleanup()
    {
        stack.reset();
        server.reset();
    }

    // --- headers ---

    void headersFollowTheToken()
    {
        // No token yet: no Authorization at all.
        post(QStringLiteral("home"));
        FixtureRequest r = server->lastRequest();
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        QVERIFY(!r.hasHeader("Authorization"));
        // This call had no fields, yet the form content type is still expected: it does not depend
        // on there being a body.
        QCOMPARE(r.header("Content-Type"),
                 QByteArray("application/x-www-form-urlencoded;charset=utf-8"));

        session().token = QStringLiteral("tok-A");
        post(QStringLiteral("home"));
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-A"));

        // A student's own logout: the session lets go of the token first, the logout request
        // carries it, and nothing after it does.
        session().token.clear();
        // The temporary data source lives until the end of this full expression, and the wait
        // finishes inside it. Storing the task and waiting on a later line would leave the call
        // running after its data source was destroyed.
        QCoro::waitFor(HomeDataSource(http()).logout(QStringLiteral("tok-A")));
        QCOMPARE(server->lastRequest().path, QByteArray("/api/logout"));
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-A"));
        post(QStringLiteral("home"));
        QVERIFY(!server->lastRequest().hasHeader("Authorization"));
        QCoro::waitFor(http().get(QStringLiteral("categories")));
        QVERIFY(!server->lastRequest().hasHeader("Authorization"));

        session().token = QStringLiteral("tok-B");
        post(QStringLiteral("home"));
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-B"));
    }

    // Only a 401 or the bare sign-out envelope ends a login, in answer to a POST or a GET, and
    // the shell is told at once; the word in any other reply is just text (a student named
    // "Unauthenticated.", a news item, a page).
    void signOutIsTheStatusOrTheEnvelope_data()
    {
        // signsOut stands for four results at once: one signal, an emptied session token, an
        // emptied stored token and no Authorization header on the next request. When it is false,
        // none of the four may happen.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signsOut");
        const QByteArray json("application/json");
        const QByteArray post("POST");
        const QByteArray get("GET");
        QTest::newRow("401 with the envelope")
            << post << 401 << json << QByteArray(R"({"message":"Unauthenticated."})") << true;
        // Neither JSON nor a message here, so the status has to be enough by itself.
        QTest::newRow("401 without a body")
            << post << 401 << QByteArray("text/plain") << QByteArray() << true;
        // The reverse case: the status reports success, and an object with this message as its
        // sole key is what ends the login.
        QTest::newRow("200 with the bare envelope")
            << post << 200 << json << QByteArray(R"({"message":"Unauthenticated."})") << true;
        // The same top-level message as the envelope, but beside "status" and "data". Those extra
        // keys make it an ordinary reply, so a check of the message alone would wrongly sign this
        // student out.
        QTest::newRow("200 profile named so")
            << post << 200 << json
            << QByteArray(R"({"status":"success","message":"Unauthenticated.","data":)"
                          R"({"id":1,"name":"Unauthenticated.","email":"u@x.com"}})")
            << false;
        QTest::newRow("200 list with the word in a value")
            << post << 200 << json
            << QByteArray(R"({"status":"success","data":[{"id":1,"name":"Unauthenticated."}]})")
            << false;
        QTest::newRow("200 news body with the word")
            << post << 200 << json
            << QByteArray(R"({"status":"success","data":[{"id":2,"title":"t",)"
                          R"("body":"Why you saw Unauthenticated. yesterday"}]})")
            << false;
        QTest::newRow("200 plain text with the word")
            << post << 200 << QByteArray("text/plain") << QByteArray("Unauthenticated.") << false;
        // Even an empty "errors" object makes this more than the bare envelope, and 422 is not
        // 401, so neither rule applies.
        QTest::newRow("422 with more than the message")
            << post << 422 << json << QByteArray(R"({"message":"Unauthenticated.","errors":{}})")
            << false;
        QTest::newRow("GET, 401 with the envelope")
            << get << 401 << json << QByteArray(R"({"message":"Unauthenticated."})") << true;
        QTest::newRow("GET, 200 with the bare envelope")
            << get << 200 << json << QByteArray(R"({"message":"Unauthenticated."})") << true;
        QTest::newRow("GET, 200 plain text with the word")
            << get << 200 << QByteArray("text/plain") << QByteArray("Unauthenticated. true")
            << false;
    }

    void signOutIsTheStatusOrTheEnvelope()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, signsOut);
        // The token is placed both in the secret store and in the session, because a sign-out has
        // to clear both; one left in the store would survive the session.
        stack->secrets.writeToken(QStringLiteral("tok-S"));
        session().token = QStringLiteral("tok-S");
        const bool isGet = method == "GET";
        // The server's routes carry the /api/ prefix, while the calls below name just the part
        // after it.
        server->route(isGet ? "/api/demo" : "/api/update-profile",
                      FixtureResponse::text(status, body, contentType));
        // The spy has to be connected before the request: the signal is emitted during the wait,
        // and one connected later would count zero.
        QSignalSpy signedOut(&http(), &HTTPManager::signedOut);

        // The posted name is the reply's own text, so the word also travels in the request, as it
        // would for a student who bears that name.
        if (isGet)
            QCoro::waitFor(http().get(QStringLiteral("demo")));
        else
            post(QStringLiteral("update-profile"), {{QStringLiteral("name"), body}});
        QCOMPARE(server->lastRequest().method, method);
        QCOMPARE(signedOut.count(), signsOut ? 1 : 0);
        QCOMPARE(session().token.isEmpty(), signsOut);
        QCOMPARE(QCoro::waitFor(stack->secrets.readToken()),
                 signsOut ? QString() : QStringLiteral("tok-S"));
        // Shows the outcome on the wire as well as in the session. The fallback answers this one
        // with plain success, so it cannot cause a sign-out itself.
        post(QStringLiteral("home"));
        QCOMPARE(server->lastRequest().hasHeader("Authorization"), !signsOut);
    }

    // A refusal of a request sent with a token the session has since replaced ends nobody.
    void lateRefusalOfAnOldTokenKeepsTheNewLogin()
    {
        session().token = QStringLiteral("tok-old");
        server->route(
            "/api/me",
            FixtureResponse::json(401, R"({"message":"Unauthenticated."})").withDelay(300));
        // A QCoro task starts when it is created, so the call is already under way when the timer
        // is set. The order is: sent with tok-old at about 0 ms, tok-new put in the session at 100
        // ms, the 401 for tok-old delivered after 300 ms.
        auto pending = http().post(QStringLiteral("me"));
        QTimer::singleShot(100, [this] { session().token = QStringLiteral("tok-new"); });
        QSignalSpy signedOut(&http(), &HTTPManager::signedOut);
        QCoro::waitFor(std::move(pending));
        // Confirms that the request left before the swap; had it carried tok-new, the row would be
        // testing an ordinary refusal of the current login.
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-old"));
        QCOMPARE(session().token, QStringLiteral("tok-new"));
        QCOMPARE(signedOut.count(), 0);
    }

    // Follows one dead login through three requests: the first 401 empties the session and the
    // store and signals once, the second goes out bare, and the third meets the same 401 with the
    // signal count still at 1.
    void unauthenticatedResetsTheSession()
    {
        stack->secrets.writeToken(QStringLiteral("tok-dead"));
        session().token = QStringLiteral("tok-dead");
        server->route("/api/me", FixtureResponse::json(401, R"({"message":"Unauthenticated."})"));
        QSignalSpy signedOut(&http(), &HTTPManager::signedOut);

        // The sign-out is a side effect and not a failure of the call: the caller still receives
        // the 401's body.
        const QJsonValue reply = post(QStringLiteral("me"));
        QCOMPARE(obj(reply).value("message").toString(), QStringLiteral("Unauthenticated."));
        QCOMPARE(signedOut.count(), 1);
        QVERIFY(session().token.isEmpty());
        QCOMPARE(QCoro::waitFor(stack->secrets.readToken()), QString());

        // The next visitor request goes out without the dead token, so it does not loop.
        post(QStringLiteral("categories"));
        QVERIFY(!server->lastRequest().hasHeader("Authorization"));
        QCOMPARE(signedOut.count(), 1);
        // Nor does a service that answers "Unauthenticated." to the visitor as well: there is
        // no login left to drop, so no new sign-out (and no new home shell) follows.
        post(QStringLiteral("me"));
        QCOMPARE(signedOut.count(), 1);
    }

    // --- status handling ---

    void statuses_data()
    {
        // The rule behind the expected column: below 500 the body counts, as a JSON value if the
        // whole of it parses and otherwise as a string holding its text. From 500 on there is no
        // body for the caller.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("expected");
        // A server fault is a refusal with its status; its body is only logged.
        const QJsonValue unknown = QJsonValue::Undefined;
        QTest::newRow("200 json") << 200 << QByteArray("application/json")
                                  << QByteArray(R"({"status":"success"})")
                                  << QJsonValue(QJsonObject{{"status", "success"}});
        QTest::newRow("302 text, not followed")
            << 302 << QByteArray("text/html") << QByteArray("<a href=x>moved</a>")
            << QJsonValue("<a href=x>moved</a>");
        QTest::newRow("422 json") << 422 << QByteArray("application/json")
                                  << QByteArray(R"({"message":"bad","errors":{"email":["x"]}})")
                                  << QJsonValue(QJsonObject{
                                         {"message", "bad"},
                                         {"errors", QJsonObject{{"email", QJsonArray{"x"}}}}});
        QTest::newRow("404 text") << 404 << QByteArray("text/plain") << QByteArray("nope")
                                  << QJsonValue("nope");
        // Qt names most of these after the status (400 and 418 as protocol errors, 407 as a
        // proxy error): each is still a whole answer whose body counts.
        for (const int refusal : {400, 401, 403, 404, 405, 407, 409, 410, 413, 418, 422, 429}) {
            // The number in the message ties each expected body to its own status, so a reply
            // built from a fixed text could not pass.
            const QString message = QStringLiteral("refused with %1").arg(refusal);
            const QJsonObject reply{{"status", "error"}, {"message", message}};
            // The object that is sent is also the one expected, so the order of its keys after
            // serialising plays no part. In the 401 row no token is set, so there is no login to
            // end and just the body is checked.
            QTest::addRow("%d error envelope", refusal)
                << refusal << QByteArray("application/json")
                << QJsonDocument(reply).toJson(QJsonDocument::Compact) << QJsonValue(reply);
        }
        QTest::newRow("400 text") << 400 << QByteArray("text/html")
                                  << QByteArray("<h1>Bad Request</h1>")
                                  << QJsonValue("<h1>Bad Request</h1>");
        // A reply need not be an object or an array; a lone true comes back as a boolean and not
        // as the text "true".
        QTest::newRow("json scalar")
            << 200 << QByteArray("application/json") << QByteArray("true") << QJsonValue(true);
        // An empty body is an answer, so it gives an empty string; undefined would claim that the
        // request had failed.
        QTest::newRow("empty") << 200 << QByteArray("text/plain") << QByteArray() << QJsonValue("");
        // The HTTP reply is complete and just the JSON in it is cut short, so it is handed back as
        // text. A reply cut on the wire is a failure instead, which transportFailures() covers.
        QTest::newRow("truncated json")
            << 200 << QByteArray("application/json") << QByteArray("{\"status\":\"succ")
            << QJsonValue("{\"status\":\"succ");
        // A parser that stopped after the first value would return the number 1; the leftover ",2"
        // has to turn the whole body into text.
        QTest::newRow("two values")
            << 200 << QByteArray("application/json") << QByteArray("1,2") << QJsonValue("1,2");
        // The body claims success to show that the status decides.
        QTest::newRow("500") << 500 << QByteArray("application/json")
                             << QByteArray(R"({"status":"success"})") << unknown;
        QTest::newRow("503") << 503 << QByteArray("text/plain") << QByteArray("down") << unknown;
    }

    void statuses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, expected);
        // Each row gets a Location header, but it matters for the 302: following it would bring a
        // second request, for /elsewhere, and the count below would be 2.
        server->route(
            "/api/x",
            FixtureResponse::text(status, body, contentType).withHeader("Location", "/elsewhere"));
        QCOMPARE(post(QStringLiteral("x")), expected);
        QCOMPARE(server->requestCount(), 1); // a redirect is never followed
        // Repeats the request to learn the kind of failure, since post() shows just that there was
        // one. The count is checked before this for that reason.
        if (status >= 500)
            QCOMPARE(failureOf(QStringLiteral("x")), transport(ApiFailure::Kind::Refused, status));
    }

    void binaryAndHugeBodies()
    {
        QByteArray binary;
        // 37 is odd, so i * 37 modulo 256 passes through every byte value once in each 256 steps
        // (0, 37, 74, ... and 3 at i = 7). The 4096 bytes therefore hold each value 16 times,
        // including NUL and sequences that are not valid UTF-8.
        for (int i = 0; i < 4096; ++i)
            binary.append(char(i * 37));
        server->route("/api/bin", FixtureResponse::text(200, binary, "application/octet-stream"));
        QVERIFY(post(QStringLiteral("bin")).isString());

        // Just under the 16 MiB limit.
        QByteArray huge =
            "{\"status\":\"success\",\"data\":\"" + QByteArray(15 * 1024 * 1024, 'a') + "\"}";
        server->route("/api/huge", FixtureResponse::json(200, huge));
        AppConfig config = testConfig();
        // The usual 2 seconds might end this transfer on a slow machine, and the test is about
        // size and not time.
        config.requestTimeoutSeconds = 30;
        // The server is kept, so the route added above still answers after the restart.
        restart(config);
        const QJsonValue reply = post(QStringLiteral("huge"));
        // All 15,728,640 characters must arrive; the limit is 16,777,216 bytes, and the few bytes
        // of JSON around the text keep the body below it.
        QCOMPARE(obj(reply).value("data").toString().size(), 15 * 1024 * 1024);
        for (const QString& line : std::as_const(g_log))
            QVERIFY2(line.size() < 5000, "a huge reply is logged in full");
    }

    void transportFailures_data()
    {
        // The enum travels as an int and is cast back in the test, so it needs no metatype of its
        // own.
        QTest::addColumn<int>("fault");
        QTest::newRow("truncated") << int(FixtureResponse::Fault::Truncate);
        QTest::newRow("reset") << int(FixtureResponse::Fault::Reset);
    }

    // The status line promises a 200 and the start of the body looks like success, yet a reply
    // that does not arrive whole must be a failure and must not be handed on as text.
    void transportFailures()
    {
        QFETCH(int, fault);
        FixtureResponse resp =
            FixtureResponse::json(200, R"({"status":"success","data":[1,2,3,4,5,6,7,8]})");
        resp.fault = FixtureResponse::Fault(fault);
        server->route("/api/x", resp);
        QCOMPARE(failureOf(QStringLiteral("x")), transport(ApiFailure::Kind::BrokenReply));
        QVERIFY(g_log.filter(QRegularExpression("^velarin.http ERROR")).size() >= 1);
    }

    void refusedConnectionAfterProbe()
    {
        // The probe port answers, the service port does not.
        FixtureServer probe;
        AppConfig config = testConfig(probe.port());
        // The checker also takes its host from this URL, so probe and service both stay on
        // loopback and differ in their port alone.
        config.serviceRoot = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
        restart(config);
        // The same kind as when the gate stops a request, so a caller needs to handle just one
        // case of having no connection.
        QCOMPARE(failureOf(QStringLiteral("x")), transport(ApiFailure::Kind::NoConnection));
    }

    void noConnectionSendsNothing()
    {
        // Replaces the stack and server made by init(), this time with a probe port nobody listens
        // on, so the gate is shut before the call is made.
        start(closedPort());
        QCOMPARE(failureOf(QStringLiteral("login"), {{"email", "a@b"}}),
                 transport(ApiFailure::Kind::NoConnection));
        // The probe goes to a different port, so this count covers the login request alone. The
        // log has to agree: an error that names the call, and no "POST URL" line as if it had been
        // sent.
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(!g_log.filter(QStringLiteral("ERROR login not sent: no connection")).isEmpty());
        QVERIFY(g_log.filter(QStringLiteral("POST URL")).isEmpty());
    }

    void deadlineEndsSilentAndTricklingServers_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("silent") << int(FixtureResponse::Fault::NeverAnswer);
        QTest::newRow("trickle") << int(FixtureResponse::Fault::Trickle);
    }

    void deadlineEndsSilentAndTricklingServers()
    {
        QFETCH(int, fault);
        FixtureResponse resp =
            FixtureResponse::json(200, QByteArray("{\"data\":\"") + QByteArray(400, 'x') + "\"}");
        resp.fault = FixtureResponse::Fault(fault);
        // The body is 411 bytes (9 + 400 + 2), so at one byte every 100 ms it would take about 41
        // seconds. A timeout that restarts with each byte would never fire; a deadline over the
        // whole request ends it after 2 seconds.
        resp.trickleBytes = 1;
        resp.trickleIntervalMs = 100; // never idle long, never done within the deadline
        server->route("/api/slow", resp);
        QElapsedTimer t;
        t.start();
        const std::optional<ApiFailure> failure = failureOf(QStringLiteral("slow"));
        const qint64 ms = t.elapsed();
        QCOMPARE(failure, transport(ApiFailure::Kind::TimedOut));
        // The lower bound leaves room for a timer that fires slightly early, the upper one for a
        // busy machine, while still far below the 41 seconds the trickle would need.
        QVERIFY2(ms >= 1800 && ms < 6000, qPrintable(QString::number(ms)));
    }

    // A reply that passes its byte limit or its deadline ends as the usual failure notice with
    // a log line that says why; other requests are answered meanwhile, and what the reply
    // brought is counted as it arrives, so only about the limit is ever held: the bytes taken in
    // and the process's memory at its peak stay within what the limit explains.
    void repliesEndAtTheirLimits_data()
    {
        QTest::addColumn<FixtureResponse>("answer");
        QTest::addColumn<int>("limitKiB");
        QTest::addColumn<QString>("why");
        QTest::addColumn<int>("kind"); // ApiFailure::Kind
        QTest::addColumn<int>("deadlineS");
        // A reply over the limit shares its kind with one broken on the wire, so the log line in
        // the "why" column is what tells the two apart.
        constexpr ApiFailure::Kind tooLarge = ApiFailure::Kind::BrokenReply;
        const FixtureResponse endless =
            FixtureResponse::json(200, "[0,").withFault(FixtureResponse::Fault::Endless);
        // 17,825,803 bytes: 17 MiB of text and 11 bytes of JSON around it, about 1 MiB over the 16
        // MiB limit.
        const QByteArray body17 = "{\"data\":\"" + QByteArray(17 * 1024 * 1024, 'a') + "\"}";
        FixtureResponse unsized = FixtureResponse::json(200, body17);
        // With no length announced, the limit can be noticed only by counting the bytes as they
        // come in. The row with a length has the client give up on the announcement itself.
        unsized.withoutLength = true;
        FixtureResponse trickle = FixtureResponse::json(200, R"({"status":"success"})")
                                      .withFault(FixtureResponse::Fault::Trickle);
        // The gap between bytes is longer than the row's deadline of 2 seconds, so the time runs
        // out long before this small body is complete.
        trickle.trickleIntervalMs = 5000;
        // The size rows leave the other request time to be answered on a busy machine: the
        // flood keeps this thread's server writing until the client has stopped it.
        QTest::newRow("endless stream, 64 KiB")
            << endless << 64 << "reply passed the limit of 65536 bytes" << int(tooLarge) << 10;
        QTest::newRow("endless stream, 16 MiB")
            << endless << 16 * 1024 << "reply passed the limit of 16777216 bytes" << int(tooLarge)
            << 10;
        // The log must name both numbers, the announced 17,825,803 and the limit of 16 * 1024 KiB
        // = 16,777,216.
        QTest::newRow("17 MiB announced")
            << FixtureResponse::json(200, body17) << 16 * 1024
            << QStringLiteral("reply of %1 bytes announced, over the limit of 16777216 bytes (")
                   .arg(body17.size())
            << int(tooLarge) << 10;
        QTest::newRow("17 MiB without a length")
            << unsized << 16 * 1024 << "reply passed the limit of 16777216 bytes" << int(tooLarge)
            << 10;
        QTest::newRow("a byte every 5 s") << trickle << 16 * 1024 << "deadline of 2000 ms passed"
                                          << int(ApiFailure::Kind::TimedOut) << 2;
    }

    void repliesEndAtTheirLimits()
    {
        QFETCH(FixtureResponse, answer);
        QFETCH(int, limitKiB);
        QFETCH(QString, why);
        QFETCH(int, kind);
        QFETCH(int, deadlineS);
        AppConfig config = testConfig();
        config.replyLimitKiB = limitKiB;
        config.requestTimeoutSeconds = deadlineS;
        restart(config);
        server->route("/api/flood", answer);
        server->route("/api/fine", FixtureResponse::json(200, R"({"status":"success"})"));

        // Created after the restart, once the test's own copy of the answer and the routes are in
        // place, so the growth it reports comes from the exchange itself.
        const PeakMemory memory;
        // Started but not waited for, so the flood is still running while the next line sends an
        // ordinary request and needs its answer.
        QCoro::Task<ApiResult<ServiceAnswer>> flood = http().post(QStringLiteral("flood"));
        const QJsonValue fine = post(QStringLiteral("fine"));
        QVERIFY2(obj(fine).value("status").toString() == "success", qPrintable(g_log.join('\n')));
        const ApiResult<ServiceAnswer> flooded = QCoro::waitFor(flood);
        QVERIFY(!flooded);
        QCOMPARE(flooded.failure(), transport(ApiFailure::Kind(kind)));

        // Exactly one line: a request stopped by its limit must not be reported again when the
        // stopped connection ends.
        const QStringList lines = g_log.filter(QStringLiteral("velarin.http ERROR flood "));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(why), qPrintable(lines.first()));
        // Qt's network thread reads ahead of the stop as much as the loopback socket buffers
        // hold while this thread, which also serves the flood, is busy: up to 13 MiB measured
        // with sixteen runs on two cores (the peak then grew by 56 MiB, 98 MiB with the
        // sanitizer).
        constexpr qint64 readAhead = qint64{16} * 1024 * 1024;
        const qint64 limit = qint64(limitKiB) * 1024;
        // The transport writes its own count of received bytes into the error line; the test reads
        // it from there to see how soon the reply was stopped.
        const QRegularExpressionMatch counted =
            QRegularExpression(QStringLiteral("\\((\\d+) bytes received\\)")).match(lines.first());
        QVERIFY(counted.hasMatch());
        // In the 64 KiB row this allows 65,536 + 16,777,216 = 16,842,752 bytes.
        QVERIFY2(counted.captured(1).toLongLong() <= limit + readAhead, qPrintable(lines.first()));
        // The body up to the limit and what was read ahead, with the copies they make; the
        // fixture server holds a finite body whole in its socket's buffer.
        if (memory.isAvailable()) {
            // The server shares this process, so a finite body waiting to be sent adds to the same
            // peak: 17,825,803 bytes for the 17 MiB rows. Rows with a fault add nothing here.
            const qint64 served =
                answer.fault == FixtureResponse::Fault::None ? qint64(answer.body.size()) : 0;
            const qint64 bound = PeakMemory::costOfHolding(limit + readAhead) + served;
            QVERIFY2(memory.growthBytes() <= bound,
                     qPrintable(QStringLiteral("peak grew by %1 KiB, more than %2 KiB")
                                    .arg(memory.growthBytes() / 1024)
                                    .arg(bound / 1024)));
        }
    }

    void overlappingRepliesArriveOutOfOrder()
    {
        server->route("/api/first", FixtureResponse::json(200, R"({"n":1})").held());
        server->route("/api/second", FixtureResponse::json(200, R"({"n":2})").held());
        auto first = http().post(QStringLiteral("first"));
        auto second = http().post(QStringLiteral("second"));
        // Both requests must have reached the server before the release; otherwise just the first
        // would be there to answer and nothing would arrive out of order.
        QVERIFY(server->waitForRequests(2));
        server->releaseAllReversed();
        // The second call is waited for first because its reply comes first. The numbers 2 and 1
        // show that each reply went to the call that asked for it.
        QCOMPARE(obj(QCoro::waitFor(second)->body).value("n").toInt(), 2);
        QCOMPARE(obj(QCoro::waitFor(first)->body).value("n").toInt(), 1);
    }

    // --- exact bodies of the call layer ---

    void bodies_data()
    {
        // The call column is a key of the table in bodies(). The body is compared byte for byte,
        // so the order of the fields counts along with their encoding.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        // The password "p&=+ س" shows the encoding: & is %26, = is %3D, + is %2B, the space
        // becomes +, and the Arabic letter is sent as its two UTF-8 bytes D8 B3.
        QTest::newRow("login") << "login" << QByteArray("/api/login")
                               << QByteArray("email=a%2Bb%40x.com&password=p%26%3D%2B+%D8%B3&"
                                             "mobile_id=dev-1&noti_id=windows");
        QTest::newRow("register")
            << "register" << QByteArray("/api/register")
            << QByteArray(
                   "name=%D8%B3%D8%A7%D8%B1%D8%A9&email=s%40x.com&phone=%2B971&password=a%3Db&"
                   "mobile_id=dev-1&noti_id=windows");
        QTest::newRow("forget") << "forget" << QByteArray("/api/forget/password")
                                << QByteArray("email=s%40x.com");
        QTest::newRow("me") << "me" << QByteArray("/api/me") << QByteArray();
        // An empty password is still sent as "password=" and is not left out.
        QTest::newRow("update") << "update" << QByteArray("/api/update/profile")
                                << QByteArray("name=N+M&email=e%40x&password=&phone=0501");
        QTest::newRow("logout") << "logout" << QByteArray("/api/logout") << QByteArray();
        QTest::newRow("home") << "home" << QByteArray("/api/home") << QByteArray();
        QTest::newRow("subscription")
            << "subscription" << QByteArray("/api/check/subscription") << QByteArray();
        QTest::newRow("categories")
            << "categories" << QByteArray("/api/categories") << QByteArray();
        QTest::newRow("myCourses") << "myCourses" << QByteArray("/api/my/courses") << QByteArray();
        QTest::newRow("myMaterials")
            << "myMaterials" << QByteArray("/api/my/materials") << QByteArray();
        // With no category chosen the session's value is -1 and is sent as it is; bodies() leaves
        // the category unset for this row.
        QTest::newRow("countries before a category")
            << "countries" << QByteArray("/api/countries") << QByteArray("category_id=-1");
        // The 7 is not an argument of the call: it comes from the session, where bodies() put it.
        QTest::newRow("universities") << "universities" << QByteArray("/api/universities")
                                      << QByteArray("country_id=3&category_id=7");
        QTest::newRow("levels") << "levels" << QByteArray("/api/levels")
                                << QByteArray("university_id=4&country_id=3&category_id=7");
        // Here the category is an argument, so 9 is sent although the session holds 7. The ids in
        // these rows differ from one another so that two swapped arguments would show up in the
        // body.
        QTest::newRow("courses") << "courses" << QByteArray("/api/courses")
                                 << QByteArray(
                                        "category_id=9&level_id=5&country_id=3&university_id=4");
        QTest::newRow("materials")
            << "materials" << QByteArray("/api/materials")
            << QByteArray("course_id=6&country_id=3&university_id=4&level_id=5&category_id=7");
        // The same fields as the row above; the first argument of fetchMaterials() changes just
        // the path.
        QTest::newRow("materials by course")
            << "materialsByCourse" << QByteArray("/api/materials/by/course")
            << QByteArray("course_id=6&country_id=3&university_id=4&level_id=5&category_id=7");
        QTest::newRow("videos") << "videos" << QByteArray("/api/get/material/videos")
                                << QByteArray("material_id=11&category_id=7");
        // The Arabic digits of the code are sent as typed, in UTF-8, and are not turned into 12.
        QTest::newRow("buyCourse") << "buyCourse" << QByteArray("/api/buy/course")
                                   << QByteArray("course_id=6&code=%D9%A1%D9%A2+34");
        // The code is text: as a number it would lose its two leading zeros.
        QTest::newRow("buyMaterial") << "buyMaterial" << QByteArray("/api/buy/material")
                                     << QByteArray("material_id=11&code=0012345678");
        QTest::newRow("news") << "news" << QByteArray("/api/news") << QByteArray("paginate=false");
        QTest::newRow("quiz") << "quiz" << QByteArray("/api/quizzes")
                              << QByteArray("paginate=false");
    }

    void bodies()
    {
        QFETCH(QString, call);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        if (call != QLatin1String("countries"))
            session().categoryId = 7;
        HomeDataSource ds(http());
        // The table holds functions and not tasks because a QCoro task starts when it is created;
        // a table of tasks would send every request at once and the count of 1 below would fail.
        const QHash<QString, std::function<QCoro::Task<QJsonValue>()>> calls{
            {"login",
             [&] {
                 return sent(
                     ds.login("a+b@x.com", QString::fromUtf8("p&=+ س"), "dev-1", "windows"));
             }},
            {"register",
             [&] {
                 return sent(ds.registerUser("s@x.com", "dev-1", QString::fromUtf8("سارة"),
                                             "windows", "a=b", "+971"));
             }},
            {"forget", [&] { return sent(ds.forgetPassword("s@x.com")); }},
            {"me", [&] { return sent(ds.fetchProfile()); }},
            {"update", [&] { return sent(ds.updateProfile("e@x", "N M", "", "0501")); }},
            {"logout", [&] { return sent(ds.logout("tok-L")); }},
            {"home", [&] { return sent(ds.fetchHome()); }},
            {"subscription", [&] { return sent(ds.checkSubscription()); }},
            {"categories", [&] { return sent(ds.fetchCategories()); }},
            {"myCourses", [&] { return sent(ds.fetchMyCourses()); }},
            {"myMaterials", [&] { return sent(ds.fetchMyMaterials()); }},
            {"countries", [&] { return sent(ds.fetchCountries()); }},
            {"universities", [&] { return sent(ds.fetchUniversities(3)); }},
            {"levels", [&] { return sent(ds.fetchLevels(3, 4)); }},
            {"courses", [&] { return sent(ds.fetchCourses(9, 3, 5, 4)); }},
            {"materials", [&] { return sent(ds.fetchMaterials(false, 3, 6, 5, 4)); }},
            {"materialsByCourse", [&] { return sent(ds.fetchMaterials(true, 3, 6, 5, 4)); }},
            {"videos", [&] { return sent(ds.fetchVideos(11)); }},
            {"buyCourse", [&] { return sent(ds.buyCourse(QString::fromUtf8("١٢ 34"), 6)); }},
            {"buyMaterial", [&] { return sent(ds.buyMaterial("0012345678", 11)); }},
            {"news", [&] { return sent(ds.fetchNewsFeed()); }},
            {"quiz", [&] { return sent(ds.fetchQuiz()); }},
        };
        // A row whose name is missing from the table gets an empty std::function, and calling that
        // throws, so a mistyped name cannot pass unnoticed.
        QCoro::waitFor(calls.value(call)());
        QCOMPARE(server->requestCount(), 1);
        const FixtureRequest r = server->lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, path);
        QCOMPARE(r.body, body);
    }

    void demoProbe_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("demo");
        QTest::newRow("on") << 200 << QByteArray(R"({"status":"success","data":true})") << true;
        // The word true anywhere in the body switches the demo on, even as the end of "untrue":
        // the reply is searched as text and not read as a JSON field.
        QTest::newRow("true inside a message")
            << 200 << QByteArray(R"({"message":"untrue"})") << true;
        QTest::newRow("off") << 200 << QByteArray(R"({"status":"success","data":false})") << false;
        // The body says true, but a 503 is a failure, so its text does not count.
        QTest::newRow("server down") << 503 << QByteArray("true") << false;
    }

    void demoProbe()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, demo);
        server->route("/api/demo", FixtureResponse::json(status, body));
        QCoro::waitFor(HomeDataSource(http()).getDemo());
        QCOMPARE(server->lastRequest().method, QByteArray("GET"));
        QVERIFY(server->lastRequest().body.isEmpty());
        // The probe's result is read from the session, which is where getDemo() leaves it.
        QCOMPARE(session().isDemo, demo);
    }

    // --- the log ---

    // Each call carries what a student types (and the device's ids), and its reply sends them
    // back in every place a reply holds them: the student's record, field errors, a failed
    // answer, a reply that is not JSON. The log names the call and shows none of them.
    void logNamesEntriesAndHidesPersonalValues_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("entries");

        // Besides what the student typed, the record holds a watermark and a password that appear
        // in the reply alone, so hiding just the values that were sent would not be enough.
        const QByteArray student =
            R"({"id":5,"name":"Noor Private-Name","email":"noor.private@x.example",)"
            R"("phone":"0791234567","noti_id":"push-id-8842","mobile_id":"demo-secret-7731",)"
            R"("watermark":"wm-private-3390","password":"pw-in-reply"})";
        // Here the personal values sit inside sentences and under the names of fields, so a log
        // that hid just the values of known keys at the top level would still show them.
        const QByteArray fieldErrors =
            R"({"status":"error","message":"The given data was invalid.","errors":{)"
            R"("email":["noor.private@x.example is taken"],"phone":["0791234567 is taken"],)"
            R"("name":["Noor Private-Name"],"code":["5550001112 was used"]}})";
        QTest::newRow("sign-in") << "login" << 200
                                 << R"({"status":"success","access_token":"tok-NEW-5678","data":)" +
                                        student + '}'
                                 << QStringList{"POST URL login", "DATA {email: <hidden>",
                                                "POST Response: login"};
        QTest::newRow("sign-up") << "register" << 200
                                 << R"({"status":"success","access_token":"tok-NEW-5678","data":)" +
                                        student + '}'
                                 << QStringList{"POST URL register", "POST Response: register"};
        QTest::newRow("sign-up refused")
            << "register" << 422 << fieldErrors << QStringList{"POST Response: register 422"};
        QTest::newRow("profile") << "update/profile" << 200
                                 << R"({"status":"success","data":)" + student + '}'
                                 << QStringList{"POST URL update/profile",
                                                "POST Response: update/profile"};
        // The course number stays readable and the code beside it does not: an entry must remain
        // useful for finding a problem.
        QTest::newRow("purchase refused")
            << "buy/course" << 422 << fieldErrors
            << QStringList{"POST URL buy/course", "DATA {course_id: 31, code: <hidden>}"};
        // A 500 takes the path where the body is written to the log and not given to the caller,
        // so the values must be hidden there too.
        QTest::newRow("purchase failing") << "buy/material" << 500 << fieldErrors
                                          << QStringList{"ERROR status 500 for buy/material"};
        QTest::newRow("recovery") << "forget/password" << 200
                                  << QByteArray(R"({"status":"success"})")
                                  << QStringList{"POST URL forget/password"};
        // Without JSON there are no keys to go by, so the token and the watermark can be
        // recognised only by comparing with the values the session holds.
        QTest::newRow("profile as text")
            << "me" << 200 << QByteArray("echo tok-SECRET-1234 wm-private-3390")
            << QStringList{"POST Response: me"};
        QTest::newRow("demo probe") << "demo" << 200 << QByteArray("true")
                                    << QStringList{"GET URL demo", "GET Response: demo"};
    }

    void logNamesEntriesAndHidesPersonalValues()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, entries);
        // These literals are the same as those inside the replies of the data function. A change
        // in one place alone would make the check look for a value that no longer comes back.
        const QString email = QStringLiteral("noor.private@x.example");
        const QString password = QStringLiteral("pw-PLAIN-99");
        const QString name = QStringLiteral("Noor Private-Name");
        const QString phone = QStringLiteral("0791234567");
        const QString code = QStringLiteral("5550001112");
        const QString device = QStringLiteral("demo-secret-7731");
        const QString push = QStringLiteral("push-id-8842");
        session().token = QStringLiteral("tok-SECRET-1234");
        session().waterMark = QStringLiteral("wm-private-3390");
        server->route("/api/" + call.toUtf8(), FixtureResponse::json(status, reply));

        HomeDataSource ds(http());
        // The row's name is the request path, which the route above uses as well; the last branch
        // serves the demo probe.
        if (call == u"login")
            QCoro::waitFor(sent(ds.login(email, password, device, push)));
        else if (call == u"register")
            QCoro::waitFor(sent(ds.registerUser(email, device, name, push, password, phone)));
        else if (call == u"update/profile")
            QCoro::waitFor(sent(ds.updateProfile(email, name, password, phone)));
        else if (call == u"buy/course")
            QCoro::waitFor(sent(ds.buyCourse(code, 31)));
        else if (call == u"buy/material")
            QCoro::waitFor(sent(ds.buyMaterial(code, 32)));
        else if (call == u"forget/password")
            QCoro::waitFor(sent(ds.forgetPassword(email)));
        else if (call == u"me")
            QCoro::waitFor(sent(ds.fetchProfile()));
        else
            QCoro::waitFor(ds.getDemo());
        QCOMPARE(server->requestCount(), 1);

        const QString all = g_log.join(QLatin1Char('\n'));
        // "Private" and "noor" are fragments, so a name or address that is cut or partly masked is
        // caught too, and the comparison ignores case for the same purpose.
        for (const QString& value :
             {email, password, name, phone, code, device, push, QStringLiteral("tok-SECRET-1234"),
              QStringLiteral("tok-NEW-5678"), QStringLiteral("wm-private-3390"),
              QStringLiteral("pw-in-reply"), QStringLiteral("Private"), QStringLiteral("noor")})
            QVERIFY2(!all.contains(value, Qt::CaseInsensitive), qPrintable(value + u'\n' + all));
        // Requiring these entries keeps the check above honest, since an empty log would also
        // contain no personal value. Each entry is the start of a line, and it is escaped because
        // it holds characters such as { that mean something in a regular expression.
        for (const QString& entry : std::as_const(entries))
            QVERIFY2(!g_log
                          .filter(QRegularExpression(QStringLiteral("^velarin.http ") +
                                                     QRegularExpression::escape(entry)))
                          .isEmpty(),
                     qPrintable(entry + u'\n' + all));
    }

    // --- every body of the public JSON suite ---

    void jsonSuiteBodies()
    {
        const QDir dir(QString::fromLatin1(kTestDataDir) + QStringLiteral("/json-test-suite"));
        const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files);
        // Without this an absent or empty folder would skip the loops below instead of pointing at
        // the cause.
        QVERIFY(files.size() > 100);
        QHash<QByteArray, QByteArray> bodies;
        for (const QString& f : files) {
            QFile file(dir.filePath(f));
            QVERIFY(file.open(QIODevice::ReadOnly));
            bodies.insert("/api/" + f.toUtf8(), file.readAll());
        }
        // The handler refers to the local map, so no request may be sent after this function
        // returns until the server has been replaced.
        server->setFallback([&](const FixtureRequest& r) {
            return FixtureResponse::json(200, bodies.value(r.path));
        });
        int values = 0;
        QStringList acceptedInvalid;
        for (const QString& f : files) {
            const QJsonValue reply = post(f);
            // Whatever the bytes are, a 200 is an answer: a body that is not JSON must never look
            // like a failed request.
            QVERIFY2(!reply.isUndefined(), qPrintable(f));
            // Not JSON: handed back as text (Qt's parser is lenient about a few, e.g. "-2.").
            if (f.startsWith(QLatin1String("n_")) && !reply.isString())
                acceptedInvalid << f;
            // A valid file whose value is itself a string looks the same as the text fallback, so
            // it is not counted. That is why the check below asks for more than 50 and not for all
            // of them.
            if (f.startsWith(QLatin1String("y_")) && !reply.isString())
                ++values;
        }
        QVERIFY(values > 50);
        int invalid = 0;
        for (const QString& f : files)
            invalid += f.startsWith(QLatin1String("n_"));
        // Fewer than one in five invalid files may be accepted: out of 100, 19 pass (95 < 100) and
        // 20 do not.
        QVERIFY2(acceptedInvalid.size() * 5 < invalid, qPrintable(acceptedInvalid.join(' ')));
        QCOMPARE(server->requestCount(), files.size());
    }

    void formEncoding_data()
    {
        // Values arrive as variants of different types, and each type has its own written form: a
        // bool is a word and not 1 or 0.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("true") << QVariant(true) << QByteArray("true");
        QTest::newRow("false") << QVariant(false) << QByteArray("false");
        QTest::newRow("negative") << QVariant(-1) << QByteArray("-1");
        // 2 to the power of 40 does not fit in 32 bits, so it would come out wrong if the value
        // were narrowed to an int.
        QTest::newRow("big") << QVariant(qint64(1) << 40) << QByteArray("1099511627776");
        // The + that stands in the text becomes %2B while the space becomes +. Without that
        // difference the server could not tell the two apart.
        QTest::newRow("reserved") << QVariant(QStringLiteral("a&b=c+d e%f"))
                                  << QByteArray("a%26b%3Dc%2Bd+e%25f");
        QTest::newRow("arabic digits") << QVariant(QString::fromUtf8("٣")) << QByteArray("%D9%A3");
        // A lone line feed stays %0A and is not expanded to a carriage return and line feed.
        QTest::newRow("newline") << QVariant(QStringLiteral("a\nb")) << QByteArray("a%0Ab");
    }

    void formEncoding()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, encoded);
        // encodeForm() is static, so the row does not use the server. With a single field there is
        // no & in the result, and what follows "k=" is the encoded value.
        QCOMPARE(HTTPManager::encodeForm({{QStringLiteral("k"), value}}), "k=" + encoded);
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so its moc file has to be included after it;
// without that include the program does not link.
QTEST_MAIN(TestHttpManager)
#include "tst_http_manager.moc"
