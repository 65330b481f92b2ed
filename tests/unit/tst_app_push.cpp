// Push set-up: start-up calls the three set-up steps on the mobile builds only, and the
// client has a user id only once set up with a well-formed application id.
#include <QtTest>

#include "app/app_context.h"
#include "app/startup.h"
#include "core/push_service.h"
#include "fixture_server.h"

using namespace velarin;

namespace {

// Keeps each set-up call as one line of text, in the order received, so a single list comparison
// checks which calls came, their arguments and their order.
class RecordingPush : public PushService
{
public:
    void setLogLevel(LogLevel console, LogLevel onScreen) override
    {
        calls << QStringLiteral("log %1 %2").arg(int(console)).arg(int(onScreen));
    }
    void setAppId(const QString& appId) override { calls << QStringLiteral("app ") + appId; }
    void promptUserForPushNotificationPermission(bool fallback) override
    {
        // The bool is written as a number, so a prompt without the fallback reads "prompt 0".
        calls << QStringLiteral("prompt %1").arg(fallback);
    }
    std::optional<QString> userId() const override { return std::nullopt; }
    QStringList calls;
};

} // namespace

class TstAppPush : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startupSetsUpPushOnMobileOnly_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("calls");
        // The order counts too: log levels, then the application id, then the permission prompt.
        const QStringList setUp{QStringLiteral("log %1 %2")
                                    .arg(int(PushService::LogLevel::Verbose))
                                    .arg(int(PushService::LogLevel::None)),
                                "app 5e2f6a0c-3d1b-4c55-9a8e-0f1d2c3b4a59", "prompt 0"};
        QTest::newRow("android") << "android" << setUp;
        QTest::newRow("ios") << "ios" << setUp;
        QTest::newRow("windows") << "windows" << QStringList();
        QTest::newRow("linux") << "linux" << QStringList();
    }

    void startupSetsUpPushOnMobileOnly()
    {
        QFETCH(QString, platform);
        QFETCH(QStringList, calls);
        FixtureServer server;
        server.setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));
        AppConfig config;
        config.serviceRoot = server.url();
        config.probePort = server.port();
        config.requestTimeoutSeconds = 2;
        config.keychainService = QStringLiteral("velarin-test-push");
        config.platform = platform;
        // Set for the desktop rows as well, so their empty lists come from the platform and not
        // from a missing id. It must match the id in the expected "app" line.
        config.pushAppId = QStringLiteral("5e2f6a0c-3d1b-4c55-9a8e-0f1d2c3b4a59");
        AppContext context(config);
        auto push = std::make_unique<RecordingPush>();
        // Taken before the move, which leaves `push` null; the pointer is for reading the calls
        // while `context` is alive.
        RecordingPush* recorded = push.get();
        context.setPushService(std::move(push));

        bool done = false;
        // The context and the flag come in as reference parameters, so both must outlive the task;
        // they are declared before it and so destroyed after it.
        auto run = [](AppContext& c, bool& flag) -> QCoro::Task<> {
            co_await runStartup(c);
            flag = true;
        };
        QCoro::Task<> task = run(context, done);
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QCOMPARE(recorded->calls, calls);
    }

    void userIdOnlyAfterSetUp_data()
    {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<bool>("hasId");
        QTest::newRow("uuid") << "5e2f6a0c-3d1b-4c55-9a8e-0f1d2c3b4a59" << true;
        QTest::newRow("empty") << "" << false;
        // QUuid itself parses the braced form, so this row needs a stricter check than a
        // successful parse.
        QTest::newRow("braced") << "{5e2f6a0c-3d1b-4c55-9a8e-0f1d2c3b4a59}" << false;
        // Exactly 36 characters, as long as a real id, so a check of length alone would let it
        // through.
        QTest::newRow("not a uuid") << "velarin-app-id-that-is-36-chars-long" << false;
    }

    void userIdOnlyAfterSetUp()
    {
        QFETCH(QString, appId);
        QFETCH(bool, hasId);
        LocalPushService push(QStringLiteral("device-1"));
        QVERIFY(!push.userId());
        push.setAppId(appId);
        QCOMPARE(push.userId().has_value(), hasId);
        // The checks below dereference the id, which a rejected application id never gives.
        if (!hasId)
            return;
        // Stable per device, different across devices.
        QCOMPARE(push.userId(), push.userId());
        LocalPushService other(QStringLiteral("device-2"));
        other.setAppId(appId);
        // Both services have the same application id, so only the device name can make the ids
        // differ.
        QVERIFY(other.userId() != push.userId());
        // 32 hex digits and 4 hyphens, with no braces.
        QCOMPARE(push.userId()->size(), 36);
    }
};

QTEST_MAIN(TstAppPush)
#include "tst_app_push.moc"
