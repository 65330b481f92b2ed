// What a screen reader says over the client (scripts/orca-journey): Orca beside the built
// client under Xvfb, every focus change walked by keyboard must be spoken by the control's
// name, in Arabic and then in English. Skipped where Orca or the bus tools are not installed.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "test_env.h"

class TestE2eOrcaJourney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFocusChangeIsSpoken()
    {
        for (const char* tool : {"orca", "xvfb-run", "dbus-run-session", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
        if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
            QSKIP("python3-pyatspi is not installed");

        // The build directory holds service/velarin-service and the client.
        const QString build = QFileInfo(QString::fromUtf8(kServiceBinary)).dir().absolutePath() +
                              QStringLiteral("/..");
        QProcess journey;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELARIN_BUILD_DIR"), QDir(build).canonicalPath());
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        journey.setProcessEnvironment(env);
        journey.setProcessChannelMode(QProcess::MergedChannels);
        journey.start(QStringLiteral("bash"),
                      {QString::fromUtf8(kSourceDir) + QStringLiteral("/scripts/orca-journey")});
        QVERIFY(journey.waitForStarted());
        // The script ends itself after 5 minutes; this is the last resort.
        const bool ended = journey.waitForFinished(330000);
        const QByteArray output = journey.readAll();
        qInfo().noquote() << output;
        if (!ended)
            journey.kill();
        QVERIFY2(ended, "the journey did not end within 5 minutes and a half");
        QCOMPARE(journey.exitStatus(), QProcess::NormalExit);
        QVERIFY2(journey.exitCode() == 0, output.right(3000).constData());
        QVERIFY(output.contains("PASSED"));
    }
};

QTEST_MAIN(TestE2eOrcaJourney)
#include "tst_e2e_orca_journey.moc"
