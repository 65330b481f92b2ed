// The whole journey over the accessibility bus (scripts/a11y-journey): the built client under
// Xvfb with AT-SPI, driven only by role and accessible name, in Arabic and then in English.
// Skipped where the bus tools are not installed.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "test_env.h"

class TestE2eA11yJourney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeJourneyOverTheBus()
    {
        for (const char* tool : {"xvfb-run", "dbus-run-session"})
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
                      {QString::fromUtf8(kSourceDir) + QStringLiteral("/scripts/a11y-journey")});
        QVERIFY(journey.waitForStarted());
        const bool ended = journey.waitForFinished(300000);
        const QByteArray output = journey.readAll();
        qInfo().noquote() << output;
        if (!ended)
            journey.kill();
        QVERIFY2(ended, "the journey did not end within 5 minutes");
        QCOMPARE(journey.exitStatus(), QProcess::NormalExit);
        QVERIFY2(journey.exitCode() == 0, output.right(3000).constData());
        QVERIFY(output.contains("PASSED"));
    }
};

QTEST_MAIN(TestE2eA11yJourney)
#include "tst_e2e_a11y_journey.moc"
