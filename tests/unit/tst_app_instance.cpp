// One running copy per install: the key that names an install, a second claim handing the
// request to the first copy, a copy that holds the lock but never answers, an impostor's
// socket, a peer of another user on either side, and installs that must not see each other.
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include "app/single_instance.h"

using namespace velarin;

using namespace std::chrono_literals;

class TstAppInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir data; // the installs' data location, where their locks live

    // A key no other test run uses.
    static QString freshKey()
    {
        return SingleInstance::keyFor(QUuid::createUuid().toString(), QStringLiteral("/c"),
                                      QStringLiteral("/d"));
    }

    // Claims from another thread, as a second process would: this thread keeps serving.
    QFuture<SingleInstance::Claim>
    claimElsewhere(const QString& key, std::chrono::milliseconds answerWithin = 2s,
                   SingleInstance::PeerCheck peerCheck = &SingleInstance::peerIsThisUser)
    {
        const QString dir = data.path();
        return QtConcurrent::run([key, dir, answerWithin, peerCheck] {
            return SingleInstance(key, dir, answerWithin, peerCheck).claim();
        });
    }

private Q_SLOTS:
    void installKey_data()
    {
        QTest::addColumn<QStringList>("a");
        QTest::addColumn<QStringList>("b");
        QTest::addColumn<bool>("same");
        const QStringList base{"lina", "/home/lina/.config/Velarin/Velarin",
                               "/home/lina/.local/share/Velarin/Velarin"};
        QTest::newRow("the same install") << base << base << true;
        QTest::newRow("a trailing slash")
            << base << QStringList{base[0], base[1] + "/", base[2] + "/"} << true;
        QTest::newRow("another user") << base << QStringList{"omar", base[1], base[2]} << false;
        QTest::newRow("another settings location")
            << base << QStringList{base[0], "/tmp/t1/.config/Velarin/Velarin", base[2]} << false;
        QTest::newRow("another data location")
            << base << QStringList{base[0], base[1], "/tmp/t1/.local/share/Velarin/Velarin"}
            << false;
        // The parts are kept apart: moving text from one to the next is another install.
        QTest::newRow("parts run together")
            << QStringList{"ab", "/c", "/d"} << QStringList{"a", "b/c", "/d"} << false;
    }

    void installKey()
    {
        QFETCH(QStringList, a);
        QFETCH(QStringList, b);
        QFETCH(bool, same);
        const QString ka = SingleInstance::keyFor(a[0], a[1], a[2]);
        const QString kb = SingleInstance::keyFor(b[0], b[1], b[2]);
        QCOMPARE(ka == kb, same);
        // Usable as a local socket and file name everywhere.
        QVERIFY(QRegularExpression(QStringLiteral("^velarin-[0-9a-f]{16}$")).match(ka).hasMatch());
    }

    void secondClaimBringsTheFirstToFront()
    {
        const QString key = freshKey();
        SingleInstance first(key, data.path());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        QSignalSpy asked(&first, &SingleInstance::activationRequested);

        QFuture<SingleInstance::Claim> second = claimElsewhere(key);
        QTRY_VERIFY_WITH_TIMEOUT(second.isFinished(), 10000);
        QCOMPARE(second.result(), SingleInstance::Claim::Forwarded);
        QCOMPARE(asked.count(), 1);

        // A caller that says something else is not a start: nothing shows, the next one works.
        QLocalSocket stray;
        stray.connectToServer(first.socketName());
        QVERIFY(stray.waitForConnected(1000));
        stray.write("hello\n");
        QTRY_COMPARE(stray.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(asked.count(), 1);
        second = claimElsewhere(key);
        QTRY_VERIFY_WITH_TIMEOUT(second.isFinished(), 10000);
        QCOMPARE(second.result(), SingleInstance::Claim::Forwarded);
        QCOMPARE(asked.count(), 2);
    }

    void lockHolderThatNeverAnswers()
    {
        // A copy that holds the lock but is stuck: the second start gives up in time.
        const QString key = freshKey();
        QLockFile held(SingleInstance(key, data.path()).lockPath());
        QVERIFY(held.tryLock(0));
        SingleInstance second(key, data.path(), 300ms);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(second.claim(), SingleInstance::Claim::NoAnswer);
        QVERIFY(clock.elapsed() < 5000);
    }

    void endedCopyFreesTheInstall()
    {
        // The app runs again in the same process (the end-to-end tests do).
        const QString key = freshKey();
        {
            SingleInstance first(key, data.path());
            QCOMPARE(first.claim(), SingleInstance::Claim::First);
        }
        SingleInstance again(key, data.path());
        QCOMPARE(again.claim(), SingleInstance::Claim::First);
        QVERIFY(QFileInfo::exists(again.lockPath()));
    }

    // Someone else on the machine made a socket under the install's name first, in the shared
    // temporary folder, and answers every start as if it were the app: nobody listens there.
    void anImpostorInTheSharedFolderFoolsNobody()
    {
        const QString key = freshKey();
        QLocalServer impostor;
        QVERIFY(impostor.listen(key));
        int called = 0;
        connect(&impostor, &QLocalServer::newConnection, this, [&] {
            while (QLocalSocket* s = impostor.nextPendingConnection()) {
                ++called;
                s->write("velarin shown\n");
                s->flush();
            }
        });

        SingleInstance first(key, data.path());
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        QVERIFY(first.socketName() != impostor.fullServerName());
        QVERIFY(!first.socketName().startsWith(QDir::tempPath() + u'/' + key));
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        QFuture<SingleInstance::Claim> second = claimElsewhere(key);
        QTRY_VERIFY_WITH_TIMEOUT(second.isFinished(), 10000);
        QCOMPARE(second.result(), SingleInstance::Claim::Forwarded);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(called, 0);
    }

    // The peer check reads who runs the other end: both ends of a socket of this process pass
    // it, a socket connected to nothing does not.
    void theOwnUserPassesThePeerCheck()
    {
#ifndef Q_OS_LINUX
        QSKIP("the peer's credentials are read on Linux only");
#endif
        QTemporaryDir folder;
        QLocalServer server;
        QVERIFY(server.listen(QDir(folder.path()).filePath(QStringLiteral("s"))));
        QLocalSocket caller;
        QVERIFY(!SingleInstance::peerIsThisUser(caller));
        caller.connectToServer(server.fullServerName());
        QVERIFY(caller.waitForConnected(1000));
        QVERIFY(server.waitForNewConnection(1000));
        QLocalSocket* answered = server.nextPendingConnection();
        QVERIFY(answered);
        QVERIFY(SingleInstance::peerIsThisUser(caller));
        QVERIFY(SingleInstance::peerIsThisUser(*answered));
    }

    // The other end runs as another user (told by the check each side is given): the running
    // copy turns such a caller away, and a start does not believe such a running copy. Either
    // way nothing is brought to the front and the start gives up as with a copy that is stuck.
    void aPeerOfAnotherUserIsNotBelieved_data()
    {
        QTest::addColumn<bool>("callerIsStranger");
        QTest::newRow("the caller runs as another user") << true;
        QTest::newRow("the running copy runs as another user") << false;
    }

    void aPeerOfAnotherUserIsNotBelieved()
    {
        QFETCH(bool, callerIsStranger);
        const auto stranger = [](const QLocalSocket&) { return false; };
        const QString key = freshKey();
        SingleInstance first(key, data.path(), 2s,
                             callerIsStranger ? SingleInstance::PeerCheck(stranger)
                                              : &SingleInstance::peerIsThisUser);
        QCOMPARE(first.claim(), SingleInstance::Claim::First);
        QSignalSpy asked(&first, &SingleInstance::activationRequested);

        QFuture<SingleInstance::Claim> second =
            claimElsewhere(key, 300ms,
                           callerIsStranger ? &SingleInstance::peerIsThisUser
                                            : SingleInstance::PeerCheck(stranger));
        QTRY_VERIFY_WITH_TIMEOUT(second.isFinished(), 10000);
        QCOMPARE(second.result(), SingleInstance::Claim::NoAnswer);
        QCoreApplication::processEvents();
        QCOMPARE(asked.count(), 0);

        // A start whose peers check out is still taken.
        if (callerIsStranger)
            return;
        second = claimElsewhere(key);
        QTRY_VERIFY_WITH_TIMEOUT(second.isFinished(), 10000);
        QCOMPARE(second.result(), SingleInstance::Claim::Forwarded);
        QCOMPARE(asked.count(), 1);
    }

    // The socket's folder is this user's alone: a runtime folder others may write to is not
    // used, and the fallback folder is made private.
    void theSocketFolderIsPrivate_data()
    {
        QTest::addColumn<int>("runtimeMode");
        QTest::addColumn<bool>("runtimeUsed");
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QTest::newRow("private runtime folder") << int(owner) << true;
        QTest::newRow("runtime folder others may write to")
            << int(owner | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther) << false;
        QTest::newRow("runtime folder the group may read")
            << int(owner | QFile::ReadGroup | QFile::ExeGroup) << false;
    }

    void theSocketFolderIsPrivate()
    {
        QFETCH(int, runtimeMode);
        QFETCH(bool, runtimeUsed);
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::Permissions::fromInt(runtimeMode)));
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QTemporaryDir lockDir;
        SingleInstance instance(freshKey(), lockDir.path());
        qputenv("XDG_RUNTIME_DIR", saved);

        const QString folder = QFileInfo(instance.socketName()).path();
        QCOMPARE(folder == runtime.path(), runtimeUsed);
        if (!runtimeUsed)
            QCOMPARE(folder, QDir(lockDir.path()).filePath(QStringLiteral("run")));
        QCOMPARE(QFileInfo(folder).permissions() &
                     ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(instance.claim(), SingleInstance::Claim::First);
        QVERIFY(QFileInfo::exists(instance.socketName()));
    }

    void installsDoNotSeeEachOther()
    {
        SingleInstance one(freshKey(), data.path());
        SingleInstance other(freshKey(), data.path());
        QCOMPARE(one.claim(), SingleInstance::Claim::First);
        QCOMPARE(other.claim(), SingleInstance::Claim::First);
    }
};

QTEST_GUILESS_MAIN(TstAppInstance)
#include "tst_app_instance.moc"
