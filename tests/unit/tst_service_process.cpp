// The test helper's service ends with the test that started it: a test that crashes or is
// killed (a time-out) must not leave a velarin-service behind holding its port.
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "service_process.h"

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace velarin;

namespace {

constexpr char kCrashMode[] = "VELARIN_TEST_CRASH_WITH_SERVICE";

// The stand-in for a crashing test: starts a service, says its process id, dies at once.
[[noreturn]] void crashWithService(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ServiceProcess service;
    std::printf("service %lld\n", static_cast<long long>(service.processId()));
    std::fflush(stdout);
#ifdef Q_OS_LINUX
    raise(SIGKILL); // nothing runs after this: no destructor stops the service
#endif
    std::abort();
}

} // namespace

class TestServiceProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serviceEndsWithACrashedTest()
    {
#ifndef Q_OS_LINUX
        QSKIP("ending with the parent is only arranged on Linux");
#else
        // Orphans are handed to this process rather than to init, so the service can be
        // waited for (and reaped) here whatever runs as init.
        QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        QProcess test;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCrashMode), QStringLiteral("1"));
        test.setProcessEnvironment(env);
        test.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(test.waitForFinished(60000));
        QCOMPARE(test.exitStatus(), QProcess::CrashExit);
        const QByteArray said = test.readAllStandardOutput().trimmed();
        QVERIFY2(said.startsWith("service "), said.constData());
        const pid_t service = pid_t(said.mid(8).toLongLong());
        QVERIFY(service > 0);

        bool ended = false;
        for (int i = 0; i < 100 && !ended; ++i) {
            ended = waitpid(service, nullptr, WNOHANG) == service;
            if (!ended)
                QTest::qWait(50);
        }
        if (!ended) { // leave nothing behind either way
            kill(service, SIGKILL);
            waitpid(service, nullptr, 0);
        }
        QVERIFY2(ended, "the service outlived the test that started it");
#endif
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kCrashMode))
        crashWithService(argc, argv);
    QCoreApplication app(argc, argv);
    TestServiceProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_service_process.moc"
