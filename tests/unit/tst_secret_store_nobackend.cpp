// No keychain backend: the token lives for this run only, with one warning, and a plain
// token of an older install is neither lost nor moved.
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "core/preferences.h"
#include "core/secret_store.h"

using namespace velarin;

namespace {
QStringList g_warnings;
void capture(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtWarningMsg)
        g_warnings << msg;
}
} // namespace

class TestSecretStoreNoBackend : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        // A session bus that is not there: every keychain call fails.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velarin-bus");
    }

private Q_SLOTS:
    void initTestCase() { qInstallMessageHandler(capture); }

    void init()
    {
        g_warnings.clear();
        Preferences::close();
        QFile::remove(Preferences::filePath());
        Preferences::init();
    }

    void tokenKeptForThisRunOnly()
    {
        QElapsedTimer t;
        t.start();
        SecretStore store(QStringLiteral("velarin-test-nobackend"));
        store.writeToken(QStringLiteral("tok-run"));
        QVERIFY(store.flush());
        QVERIFY(!store.hasBackend());
        QCOMPARE(QCoro::waitFor(store.readToken()), QStringLiteral("tok-run"));
        store.writeToken(QStringLiteral("tok-run-2"));
        QCOMPARE(QCoro::waitFor(store.readToken()), QStringLiteral("tok-run-2"));
        QVERIFY(t.elapsed() < 8000);
        QCOMPARE(g_warnings.filter(QStringLiteral("keychain unavailable")).size(), 1);
        QVERIFY(!Preferences::contains(SecretStore::kTokenKey)); // never written in the clear

        SecretStore next(QStringLiteral("velarin-test-nobackend"));
        QCOMPARE(QCoro::waitFor(next.readToken()), QString());
    }

    void plainTokenStaysUsable()
    {
        Preferences::save(SecretStore::kTokenKey, QStringLiteral("tok-old"));
        SecretStore store(QStringLiteral("velarin-test-nobackend"));
        QCOMPARE(QCoro::waitFor(store.readToken()), QStringLiteral("tok-old"));
        QVERIFY(!store.hasBackend());
        QVERIFY(Preferences::contains(SecretStore::kTokenKey)); // not erased: it could not be moved
        QCOMPARE(g_warnings.filter(QStringLiteral("keychain unavailable")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSecretStoreNoBackend)
#include "tst_secret_store_nobackend.moc"
