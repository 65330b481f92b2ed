// The student leaves (a logout online or offline, the service's sign-out, a start without a
// login) and nothing of theirs stays: the purchase codes, the lecture positions and the
// watermark, the token in the session, the keychain and the settings file, and the next start
// comes up signed out and sends no token. With a keychain, with one that answers every call only
// after the time-out, with one that stops answering after the start until the app closes, and,
// built with VELARIN_NO_KEYCHAIN (tst_state_leaving_nokeychain), with none.
#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <chrono>
#include <memory>
#include <optional>

#include "app/app_context.h"
#include "core/preferences.h"
#include "core/secret_store.h"
#include "core/system_keychain.h"
#include "fake_keychain.h"
#include "fixture_server.h"
#include "screens/courses/code_controller.h"
#include "startup_run.h"
#include "state/home_bloc.h"
#include "student/student_store.h"

using namespace velarin;

namespace {

enum class Leave { LogoutOnline, LogoutOffline, SignedOutByService, StartWithoutLogin };
// Late and Hangs are keychains in memory: one answers every call after the store's deadline,
// the other answers the start's read, then nothing until the app closes.
enum class KeychainKind { Normal, Late, Hangs, None };

const QString kToken = QStringLiteral("tok-A");
const QString kWaterMark = QStringLiteral("WM-A");
constexpr int kLecture = 101;

// Runs a call of the OS keychain to its answer, however long it takes.
std::unique_ptr<KeychainCall> runToAnswer(std::unique_ptr<KeychainCall> call)
{
    if (!call->isAnswered()) {
        QSignalSpy answered(call.get(), &KeychainCall::finished);
        answered.wait(30000);
    }
    return call;
}

// What the keychain holds for the service, asked directly (not through the store and its
// signed-out mark); none when there is no keychain.
std::optional<QString> keychainEntry(const QString& service)
{
    SystemKeychain keychain;
    const auto call = runToAnswer(keychain.read(service, SecretStore::kTokenKey));
    if (call->result() == KeychainCall::Result::Done)
        return call->text();
    if (call->result() == KeychainCall::Result::NotFound)
        return QString();
    return std::nullopt;
}

bool writeKeychainEntry(const QString& service, const QString& token)
{
    SystemKeychain keychain;
    const auto call = runToAnswer(keychain.write(service, SecretStore::kTokenKey, token));
    return call->result() == KeychainCall::Result::Done;
}

void eraseKeychainEntry(const QString& service)
{
    SystemKeychain keychain;
    runToAnswer(keychain.write(service, SecretStore::kTokenKey, QString()));
}

QByteArray settingsFile()
{
    Preferences::sync();
    QFile file(Preferences::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(KeychainKind)

class TstStateLeaving : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // The connectivity probe's port: closing it takes the app offline, the service still up.
    QTcpServer network;
    std::shared_ptr<FakeKeychain> fakeKeychain;
    std::unique_ptr<AppContext> context;
    QString service;
    int round = 0;

    static bool inMemory(KeychainKind keychain)
    {
        return keychain == KeychainKind::Late || keychain == KeychainKind::Hangs;
    }

    // What the keychain holds for the service, asked directly (not through the store and its
    // signed-out mark); none when there is no keychain.
    std::optional<QString> keychainEntry(KeychainKind keychain) const
    {
        if (inMemory(keychain))
            return fakeKeychain->entry(service, SecretStore::kTokenKey).value_or(QString());
        return ::keychainEntry(service);
    }

    // A run of the app over this install. A keychain in memory answers as set before, within a
    // short deadline unless the run waits as long as the app does.
    void startApp(KeychainKind keychain, bool fullDeadline = false)
    {
        context.reset();
        AppConfig config;
        config.serviceRoot = server->url();
        config.probePort = network.serverPort();
        config.requestTimeoutSeconds = 2;
        config.keychainService = service;
        context = std::make_unique<AppContext>(config);
        if (inMemory(keychain)) {
            context->secretStore().setKeychain(fakeKeychain);
            if (!fullDeadline)
                context->secretStore().setDeadline(std::chrono::milliseconds(100));
        }
        const StartupRun run(*context);
        QTRY_VERIFY_WITH_TIMEOUT(run.finished(), 10000);
        QVERIFY(waitIdle());
    }

    bool waitIdle()
    {
        HomeBloc& bloc = context->homeBloc();
        QDeadlineTimer deadline(8000);
        for (;;) {
            QCoreApplication::processEvents();
            if (bloc.inFlight() == 0) {
                QCoreApplication::processEvents();
                if (bloc.inFlight() == 0)
                    return true;
            }
            if (deadline.hasExpired())
                return false;
            QTest::qWait(5);
        }
    }

    // The requests from `first` on carry no token.
    void verifyNoTokenSentFrom(qsizetype first)
    {
        const QList<FixtureRequest> wire = server->requests();
        QVERIFY(wire.size() > first);
        for (qsizetype i = first; i < wire.size(); ++i)
            QVERIFY2(!wire.at(i).hasHeader("Authorization"), wire.at(i).path.constData());
    }

    static void addRows(KeychainKind keychain, const char* name)
    {
        QTest::addRow("logout online, %s", name) << Leave::LogoutOnline << keychain;
        QTest::addRow("logout offline, %s", name) << Leave::LogoutOffline << keychain;
        QTest::addRow("signed out by the service, %s", name)
            << Leave::SignedOutByService << keychain;
        QTest::addRow("start without a login, %s", name) << Leave::StartWithoutLogin << keychain;
    }

public:
#ifdef VELARIN_NO_KEYCHAIN
    static void initMain()
    {
        // A session bus that is not there: every keychain call fails.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velarin-bus");
    }
#endif

private Q_SLOTS:
    void initTestCase()
    {
#ifndef VELARIN_NO_KEYCHAIN
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run through ./test");
#endif
        QVERIFY(network.listen(QHostAddress::LocalHost));
        connect(&network, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* probe = network.nextPendingConnection())
                probe->deleteLater();
        });
    }

    void init()
    {
        // A fresh install: no settings, and its own keychain entry, empty.
        service = QStringLiteral("velarin-test-leaving-%1-%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(++round);
        fakeKeychain = std::make_shared<FakeKeychain>();
        fakeKeychain->setLateBy(300);
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));
        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})"));
        server->route("/api/logout",
                      FixtureResponse::json(200, R"({"status":"success","message":"Bye"})"));
        Preferences::close();
        QFile::remove(Preferences::filePath());
        Preferences::init();
    }

    void cleanup()
    {
        context.reset();
        server.reset();
        eraseKeychainEntry(service);
    }

    void nothingOfTheStudentStays_data()
    {
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<KeychainKind>("keychain");
#ifdef VELARIN_NO_KEYCHAIN
        addRows(KeychainKind::None, "no keychain");
#else
        addRows(KeychainKind::Normal, "keychain");
        addRows(KeychainKind::Late, "keychain answers after the time-out");
        addRows(KeychainKind::Hangs, "keychain hangs until the app closes");
#endif
    }

    void nothingOfTheStudentStays()
    {
        QFETCH(Leave, leave);
        QFETCH(KeychainKind, keychain);

        // What the student keeps on this install: positions and the watermark, and the sign-in,
        // in the clear as an older install left it (in the keychain when it hangs later: its
        // erase must get there). At a start without a login the student left in an earlier run,
        // and the erase never reached the keychain.
        StudentStore::savePosition(kLecture, 30);
        Preferences::save(QStringLiteral("key_WaterMark"), kWaterMark);
        Preferences::save(QStringLiteral("key_StudentId"), QStringLiteral("41"));
        Preferences::save(QStringLiteral("key_Language"), QStringLiteral("en"));
        if (leave == Leave::StartWithoutLogin)
            Preferences::save(SecretStore::kSignedOutKey, QStringLiteral("true"));
        if (leave == Leave::StartWithoutLogin || keychain == KeychainKind::Hangs) {
            if (inMemory(keychain))
                fakeKeychain->setEntry(service, SecretStore::kTokenKey, kToken);
            else if (keychain != KeychainKind::None)
                QVERIFY(writeKeychainEntry(service, kToken));
        } else {
            Preferences::save(SecretStore::kTokenKey, kToken);
        }
        Preferences::sync();

        if (keychain == KeychainKind::Late)
            fakeKeychain->setAnswers(FakeKeychain::Answers::Late);
        if (keychain == KeychainKind::Hangs)
            fakeKeychain->hangAfter(1);
        startApp(keychain);
        if (QTest::currentTestFailed())
            return;
        Session& session = context->session();
        PurchaseCodes& codes = context->purchaseCodes();
        if (leave != Leave::StartWithoutLogin) {
            QCOMPARE(session.token, kToken);
            QCOMPARE(session.waterMark, kWaterMark);
            session.positionId = kLecture;
            codes.courses.setText(QStringLiteral("1234567890"));
            codes.subjects.setText(QStringLiteral("0987654321"));
        }
        HomeBloc& bloc = context->homeBloc();
        switch (leave) {
        case Leave::LogoutOnline:
            bloc.add(OnLogout{});
            QVERIFY(waitIdle());
            QCOMPARE(server->countPath("/api/logout"), 1);
            QCOMPARE(server->lastRequest().header("Authorization"), "Bearer " + kToken.toUtf8());
            break;
        case Leave::LogoutOffline:
            network.close();
            bloc.add(OnLogout{});
            QVERIFY(waitIdle());
            QCOMPARE(server->countPath("/api/logout"), 0);
            QVERIFY(network.listen(QHostAddress::LocalHost, quint16(context->config().probePort)));
            break;
        case Leave::SignedOutByService:
            server->route("/api/my/courses",
                          FixtureResponse::json(401, R"({"message":"Unauthenticated."})"));
            bloc.add(OnFetchMyCourses{});
            QTRY_VERIFY(bloc.state().isLogout());
            QVERIFY(waitIdle());
            server->route("/api/my/courses",
                          FixtureResponse::json(200, R"({"status":"success","data":[]})"));
            break;
        case Leave::StartWithoutLogin:
            break; // the start itself
        }
        // The student's own fetches still go out, without a token.
        const qsizetype afterLeave = leave == Leave::StartWithoutLogin ? 0 : server->requestCount();
        bloc.add(OnFetchHome{});
        bloc.add(OnFetchMyCourses{});
        bloc.add(OnCheckSubscription{});
        QVERIFY(waitIdle());

        // The arrangement is what the row says. At a start without a login the keychain is
        // looked at behind the login: that look ends first.
        SecretStore& store = context->secretStore();
        if (leave == Leave::StartWithoutLogin)
            store.flush();
        QTRY_COMPARE(store.pendingWrites(), 0);
        QCOMPARE(store.hasBackend(), keychain != KeychainKind::None);
        if (keychain == KeychainKind::Hangs ||
            (keychain == KeychainKind::Late && leave != Leave::StartWithoutLogin))
            QVERIFY(store.hasUnsentWrite());

        QCOMPARE(codes.courses.text(), QString());
        QCOMPARE(codes.subjects.text(), QString());
        QVERIFY(session.token.isEmpty());
        QCOMPARE(QCoro::waitFor(store.readToken()), QString());
        QCOMPARE(session.waterMark, QString());
        QCOMPARE(session.studentId, 0);
        QVERIFY(!Preferences::contains(QStringLiteral("key_StudentId")));
        QCOMPARE(session.positionId, -1);
        QVERIFY(!StudentStore::position(kLecture));
        QVERIFY(!Preferences::contains(QStringLiteral("key_WaterMark")));
        QVERIFY(!Preferences::contains(SecretStore::kTokenKey));
        QCOMPARE(Preferences::getString(QStringLiteral("key_Language")), QStringLiteral("en"));
        verifyNoTokenSentFrom(afterLeave);

        // The app closes; a keychain that hung answers again, and the erase it missed gets
        // there now, before any later start could find the token.
        if (inMemory(keychain)) {
            fakeKeychain->setAnswers(FakeKeychain::Answers::AtOnce);
            context.reset();
            if (keychain == KeychainKind::Hangs)
                QCOMPARE(keychainEntry(keychain), QString());
        }

        // The next start over the same install; a slow keychain answers in time.
        const qsizetype nextStart = server->requestCount();
        startApp(keychain, true);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(context->session().token.isEmpty());
        QCOMPARE(context->session().waterMark, QString());
        verifyNoTokenSentFrom(nextStart);
        context.reset();

        const QByteArray file = settingsFile();
        QVERIFY(!file.contains(kToken.toUtf8()));
        QVERIFY(!file.contains(kWaterMark.toUtf8()));
        const std::optional<QString> kept = keychainEntry(keychain);
        if (keychain == KeychainKind::None) {
            QVERIFY(!kept); // no keychain to keep it
        } else {
            QVERIFY(kept);
            QCOMPARE(*kept, QString());
        }
    }
};

QTEST_MAIN(TstStateLeaving)
#include "tst_state_leaving.moc"
