// Start-up against a loopback server: the order of its steps, the restored session values,
// stored values that cannot be read, and a context that goes away while it waits.
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include "app/app_context.h"
#include "app/startup.h"
#include "core/preferences.h"
#include "core/secret_store.h"
#include "fixture_server.h"
#include "startup_run.h"
#include "state/home_bloc.h"
#include "student/study_notes.h"
#include "widgets/style/appearance.h"
#include "widgets/style/theme.h"

using namespace velarin;

class TstStateStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<AppContext> context;

    void makeContext()
    {
        context.reset();
        AppConfig config;
        config.serviceRoot = server->url();
        config.probePort = server->port();
        config.requestTimeoutSeconds = 2;
        config.keychainService = QStringLiteral("velarin-test-startup");
        context = std::make_unique<AppContext>(config);
    }

    // Runs start-up to its end; the three events are then queued, not yet delivered.
    void startUp()
    {
        const StartupRun run(*context);
        QTRY_VERIFY_WITH_TIMEOUT(run.finished(), 10000);
    }

    // Settings written behind the store's back, as an older or hand-edited install would.
    static void writeRaw(const QString& key, const QVariant& value)
    {
        QSettings raw(Preferences::filePath(), QSettings::IniFormat);
        raw.setValue(key, value);
        raw.sync();
    }

private Q_SLOTS:
    void init()
    {
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));
        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})"));
        makeContext();
        // Every test starts from a fresh install.
        Preferences::init();
        for (const char* key : {"key_WaterMark", "key_Language", "theme"})
            Preferences::remove(QString::fromLatin1(key));
        Preferences::sync();
        context->secretStore().writeToken(QString());
        QVERIFY(context->secretStore().flush());
        makeContext();
    }

    void cleanup()
    {
        context.reset();
        server.reset();
    }

    void stepsRunInOrder()
    {
        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})").held());
        QSignalSpy delivered(&context->homeBloc(), &HomeBloc::eventDelivered);
        const StartupRun run(*context);

        // Nothing else goes out, and nothing is posted, until the demo probe has its answer.
        QVERIFY(server->waitForRequests(1));
        // No event marks a request that is not sent; the next steps would go out right after
        // the loopback host lookup, well inside this.
        QTest::qWait(100);
        QCOMPARE(server->requestCount(), 1);
        QCOMPARE(server->lastRequest().method, QByteArray("GET"));
        QCOMPARE(server->lastRequest().path, QByteArray("/api/demo"));
        QVERIFY(!run.finished());
        QCOMPARE(delivered.count(), 0);
        QCOMPARE(context->session().serviceAddress, QStringLiteral("127.0.0.1"));

        server->releaseAll();
        QTRY_VERIFY(run.finished());
        QTRY_COMPARE(delivered.count(), 3);
        QCOMPARE(delivered.at(0).at(0).toString(), QStringLiteral("OnFetchHome"));
        QCOMPARE(delivered.at(1).at(0).toString(), QStringLiteral("OnCheckSubscription"));
        QCOMPARE(delivered.at(2).at(0).toString(), QStringLiteral("OnFetchCategories"));

        // Each of the three waits on its own connectivity check: their wire order is free.
        QVERIFY(server->waitForRequests(4));
        const QList<FixtureRequest> wire = server->requests();
        QCOMPARE(wire.first().path, QByteArray("/api/demo"));
        QSet<QByteArray> later;
        for (qsizetype i = 1; i < wire.size(); ++i)
            later.insert(wire.at(i).path);
        QCOMPARE(later,
                 QSet<QByteArray>({"/api/home", "/api/check/subscription", "/api/categories"}));
        // No token stored: still posted, and sent without Authorization.
        QVERIFY(context->session().token.isEmpty());
        QVERIFY(!wire.last().hasHeader("Authorization"));
        QCOMPARE(context->session().language, QStringLiteral("ar"));
        QVERIFY(!context->session().isDemo);
    }

    // The theme chosen in the profile is the install's: the next start shows it again, and
    // the window shows light again between the two runs.
    void themeChoiceSurvivesARestart()
    {
        startUp();
        QCOMPARE(context->appearance().choice(), Appearance::Choice::System);
        context->appearance().choose(Appearance::Choice::Dark);
        QVERIFY(Theme::colors().isDark());

        makeContext();
        QVERIFY(!Theme::colors().isDark());
        startUp();
        QCOMPARE(context->appearance().choice(), Appearance::Choice::Dark);
        QVERIFY(Theme::colors().isDark());
        context->appearance().choose(Appearance::Choice::Light);
        makeContext();
        startUp();
        QCOMPARE(context->appearance().choice(), Appearance::Choice::Light);
        QVERIFY(!Theme::colors().isDark());
    }

    // The window was closed while start-up still waited: the run stops without touching the
    // context that is gone, posts nothing and sends nothing more.
    void contextGoneFirst_data()
    {
        QTest::addColumn<bool>("duringProbe");
        QTest::addColumn<int>("sent");
        // The lookup's answer arrives after the context.
        QTest::newRow("waiting for the host lookup") << false << 0;
        // Teardown aborts the request, which resumes the run while the context is ending.
        QTest::newRow("waiting for the demonstration probe") << true << 1;
    }

    void contextGoneFirst()
    {
        QFETCH(bool, duringProbe);
        QFETCH(int, sent);
        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})").held());
        QCoro::Task<> task = runStartup(*context);
        QVERIFY(context->isStarting());
        if (duringProbe)
            QVERIFY(server->waitForRequests(1));
        QSignalSpy finished(context.get(), &AppContext::startupFinished);
        context.reset();
        // Nothing may follow: give the aborted request and the lookup time to come back.
        QTest::qWait(100);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(server->requestCount(), sent);

        server->route("/api/demo",
                      FixtureResponse::json(200, R"({"status":"success","data":false})"));
        makeContext(); // and the app can start again
        startUp();
        QVERIFY(server->waitForRequests(sent + 4));
    }

    void restoresTheSavedSession()
    {
        context->secretStore().writeToken(QStringLiteral("tok-saved"));
        QVERIFY(context->secretStore().flush());
        Preferences::save(QStringLiteral("key_WaterMark"), QStringLiteral("WM-7"));
        Preferences::save(QStringLiteral("key_StudentId"), QStringLiteral("41"));
        Preferences::save(QStringLiteral("key_Language"), QStringLiteral("en"));
        makeContext(); // a new run of the app over the same install
        server->route("/api/demo", FixtureResponse::json(
                                       200, R"({"status":"success","data":"demo mode true"})"));

        startUp();
        QCOMPARE(context->session().token, QStringLiteral("tok-saved"));
        QCOMPARE(context->session().waterMark, QStringLiteral("WM-7"));
        // The student's own notes open before (and without) any answer of the service.
        QCOMPARE(context->studyNotes().studentId(), 41);
        QCOMPARE(context->session().language, QStringLiteral("en"));
        QVERIFY(context->session().isDemo);
        QVERIFY(server->waitForRequests(4));
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-saved"));
    }

    // A watermark and lecture positions stored without a login are a previous student's:
    // they are not restored and leave the settings file.
    void studentDataWithoutLoginIsDropped()
    {
        Preferences::save(QStringLiteral("key_WaterMark"), QStringLiteral("WM-old"));
        Preferences::save(QStringLiteral("key_StudentId"), QStringLiteral("41"));
        Preferences::save(QStringLiteral("12"), QStringLiteral("340"));
        Preferences::save(QStringLiteral("key_Language"), QStringLiteral("en"));
        Preferences::sync();
        makeContext();
        startUp();
        QVERIFY(context->session().token.isEmpty());
        QCOMPARE(context->session().waterMark, QString());
        QVERIFY(!Preferences::contains(QStringLiteral("key_WaterMark")));
        QVERIFY(!Preferences::contains(QStringLiteral("key_StudentId")));
        QCOMPARE(context->studyNotes().studentId(), 0);
        QVERIFY(!Preferences::contains(QStringLiteral("12")));
        QCOMPARE(context->session().language, QStringLiteral("en"));
    }

    void unreadableStoredValue_data()
    {
        QTest::addColumn<QVariant>("raw");
        QTest::newRow("not JSON") << QVariant(QStringLiteral("plain text"));
        QTest::newRow("a number") << QVariant(QStringLiteral("5"));
        QTest::newRow("a hand-edited list") << QVariant(QStringList{"a", "b"});
    }

    void unreadableStoredValue()
    {
        QFETCH(QVariant, raw);
        context->secretStore().writeToken(QStringLiteral("tok-reader"));
        QVERIFY(context->secretStore().flush());
        context.reset(); // the store is closed: write the file directly
        writeRaw(QStringLiteral("key_WaterMark"), raw);
        writeRaw(QStringLiteral("key_Language"), QStringLiteral("\"en\""));
        makeContext();
        QSignalSpy delivered(&context->homeBloc(), &HomeBloc::eventDelivered);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("key_WaterMark"));
        startUp();
        // Skipped and logged; the values around it are still read and start-up goes on.
        QCOMPARE(context->session().waterMark, QString());
        QCOMPARE(context->session().language, QStringLiteral("en"));
        // The stored login's saved data is shown first, then the three fetches.
        QTRY_COMPARE(delivered.count(), 4);
    }
};

QTEST_MAIN(TstStateStartup)
#include "tst_state_startup.moc"
