/*
 * Runs a shell script as a child process and turns its exit and printed text into a verdict for a
 * test. A test calls missing() before run(), then skipped() before failure(), because a script
 * that skips itself without printing PASSED would count as failed.
 */
#include "journey_script.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "test_env.h"

namespace velarin {

QString JourneyScript::missing(const QStringList& tools)
{
    for (const QString& tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QStringLiteral("%1 is not installed").arg(tool);
    // A Python that cannot be started gives a negative result, so it is reported in the same way
    // as a failed import.
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
        return QStringLiteral("python3-pyatspi is not installed");
    return {};
}

JourneyScript JourneyScript::run(const QString& name, int timeoutMs)
{
    // The build directory holds service/velarin-service and the client.
    const QString build =
        QFileInfo(QString::fromUtf8(kServiceBinary)).dir().absolutePath() + QStringLiteral("/..");
    QProcess journey;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELARIN_BUILD_DIR"), QDir(build).canonicalPath());
    // The environment starts as a copy of the test's own, so the client would inherit this
    // variable.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    journey.setProcessEnvironment(env);
    // Error output joins standard output, so both markers are found on either stream.
    journey.setProcessChannelMode(QProcess::MergedChannels);
    journey.start(QStringLiteral("bash"),
                  {QString::fromUtf8(kSourceDir) + QStringLiteral("/scripts/") + name});
    JourneyScript result;
    // The defaults stay in place here, so failure() is not empty and shows the error text.
    if (!journey.waitForStarted()) {
        result.m_output = journey.errorString().toUtf8();
        return result;
    }
    result.m_ended = journey.waitForFinished(timeoutMs);
    result.m_output = journey.readAll();
    qInfo().noquote() << result.m_output;
    if (!result.m_ended) {
        journey.kill();
        journey.waitForFinished(5000);
        return result;
    }
    result.m_status = journey.exitStatus();
    result.m_exitCode = journey.exitCode();
    return result;
}

QString JourneyScript::skipped() const
{
    if (!m_ended || m_exitCode != 0)
        return {};
    // The 9 is the length of the marker: "SKIPPED: no display" gives "no display".
    for (const QByteArray& line : m_output.split('\n'))
        if (line.startsWith("SKIPPED: "))
            return QString::fromUtf8(line.mid(9));
    return {};
}

QString JourneyScript::failure() const
{
    const QString tail = QString::fromUtf8(m_output.right(3000));
    // This test comes first, since an unfinished run still has the default CrashExit status. The
    // exit code means something only after a normal exit.
    if (!m_ended)
        return QStringLiteral("the journey did not end in time\n") + tail;
    if (m_status != QProcess::NormalExit)
        return QStringLiteral("the journey crashed\n") + tail;
    if (m_exitCode != 0)
        return QStringLiteral("the journey ended with %1\n").arg(m_exitCode) + tail;
    if (!m_output.contains("PASSED"))
        return QStringLiteral("the journey did not say PASSED\n") + tail;
    return {};
}

} // namespace velarin
