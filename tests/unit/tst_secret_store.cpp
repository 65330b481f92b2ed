// The token in the real keychain (the headless gnome-keyring that ./test starts).
#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QTest>

#include "core/preferences.h"
#include "core/secret_store.h"

using namespace velarin;

class TestSecretStore : public QObject
{
    Q_OBJECT

    QString service;
    int round = 0;
    bool backend = true;

    // A fresh store, so the answer comes from the keychain, not from this run's memory.
    QString read()
    {
        SecretStore store(service);
        const QString token = QCoro::waitFor(store.readToken());
        backend = backend && store.hasBackend();
        return token;
    }

    static bool fileContains(const QByteArray& needle)
    {
        QFile f(Preferences::filePath());
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(needle);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run through ./test");
    }

    void init()
    {
        // A fresh entry per case, so cases and runs never see each other's tokens.
        service = QStringLiteral("velarin-test-%1-%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(++round);
        Preferences::close();
        QFile::remove(Preferences::filePath());
        Preferences::init();
    }

    void cleanup()
    {
        SecretStore(service).writeToken(QString());
        QVERIFY2(backend, "the keychain answered with an error: the real path was not tested");
    }

    void unawaitedWriteIsFlushedAndReadBack()
    {
        {
            SecretStore store(service);
            store.writeToken(QStringLiteral("tok-1"));
            QCOMPARE(QCoro::waitFor(store.readToken()), QStringLiteral("tok-1")); // seen at once
            store.writeToken(QStringLiteral("tok-2")); // the later one wins
        } // ends with writes still pending: the destructor flushes them
        QCOMPARE(read(), QStringLiteral("tok-2"));
        QVERIFY(!fileContains("tok-2"));
    }

    void emptyTokenErases()
    {
        {
            SecretStore store(service);
            store.writeToken(QStringLiteral("tok-3"));
            store.writeToken(QString());
            QVERIFY(store.flush());
        }
        QCOMPARE(read(), QString());
        {
            SecretStore store(service);
            store.writeToken(QString()); // erasing nothing is fine
            QVERIFY(store.flush());
            QVERIFY(store.hasBackend());
        }
    }

    void plainTokenIsMoved()
    {
        Preferences::save(SecretStore::kTokenKey, QStringLiteral("tok-plain"));
        Preferences::sync();
        QVERIFY(fileContains("tok-plain"));
        QCOMPARE(read(), QStringLiteral("tok-plain"));
        QVERIFY(!Preferences::contains(SecretStore::kTokenKey));
        QVERIFY(!fileContains("tok-plain"));
        QCOMPARE(read(), QStringLiteral("tok-plain")); // now from the keychain
    }

    void keychainCopyWinsOverPlain()
    {
        {
            SecretStore store(service);
            store.writeToken(QStringLiteral("tok-keychain"));
        }
        Preferences::save(SecretStore::kTokenKey, QStringLiteral("tok-stale"));
        QCOMPARE(read(), QStringLiteral("tok-keychain"));
        QVERIFY(!Preferences::contains(SecretStore::kTokenKey));
    }

    // A read the keychain answered with no entry leaves the signed-out mark; a stored token
    // leaves none.
    void readFindingNoneLeavesTheMark_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing stored") << QString();
        QTest::newRow("a token stored") << QStringLiteral("tok-kept");
    }
    void readFindingNoneLeavesTheMark()
    {
        QFETCH(QString, stored);
        if (!stored.isEmpty()) {
            SecretStore store(service);
            store.writeToken(stored);
        }
        QVERIFY(!Preferences::contains(SecretStore::kSignedOutKey));
        QCOMPARE(read(), stored);
        QCOMPARE(Preferences::contains(SecretStore::kSignedOutKey), stored.isEmpty());
    }

    // Under the mark a read answers at once; the token an erase never took away is erased a
    // moment later, unless the student signed in meanwhile.
    void signedOutMarkAnswersAtOnce_data()
    {
        QTest::addColumn<QString>("signedInMeanwhile");
        QTest::newRow("left as it was") << QString();
        QTest::newRow("signed in meanwhile") << QStringLiteral("tok-new");
    }
    void signedOutMarkAnswersAtOnce()
    {
        QFETCH(QString, signedInMeanwhile);
        {
            SecretStore store(service);
            store.writeToken(QStringLiteral("tok-left"));
        }
        // A logout whose erase the keychain never got.
        Preferences::save(SecretStore::kSignedOutKey, QStringLiteral("true"));
        Preferences::save(SecretStore::kTokenKey, QStringLiteral("tok-plain"));
        Preferences::sync();
        {
            SecretStore store(service);
            QCoro::Task<QString> reading = store.readToken();
            QVERIFY(reading.isReady());
            QCOMPARE(QCoro::waitFor(std::move(reading)), QString());
            QVERIFY(!fileContains("tok-plain"));
            if (!signedInMeanwhile.isEmpty())
                store.writeToken(signedInMeanwhile);
            QVERIFY(store.flush());
        }
        QCOMPARE(Preferences::contains(SecretStore::kSignedOutKey), signedInMeanwhile.isEmpty());
        Preferences::remove(SecretStore::kSignedOutKey); // to see what the keychain holds
        QCOMPARE(read(), signedInMeanwhile);
    }

    void unreadablePlainValueIsDropped()
    {
        Preferences::close();
        QFile f(Preferences::filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nkey_UserToken=a,b\n");
        f.close();
        Preferences::init();
        QCOMPARE(read(), QString());
        QVERIFY(!Preferences::contains(SecretStore::kTokenKey));
    }
};

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secret_store.moc"
