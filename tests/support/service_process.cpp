/*
 * Runs the service binary as a child process and learns its address from a line it prints. m_root
 * is set only when that line arrives and cleared by stop(), so isRunning() asks for both a live
 * process and a valid root. Admin calls run the same binary again as a short-lived process on the
 * same database file. Database and log lie in one temporary directory that lasts as long as the
 * object, so both carry over from stop() to the next start().
 */
#include "service_process.h"
#include "test_env.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtDebug>

#include <optional>
#include <utility>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace velarin {

namespace {
constexpr int kStartTimeoutMs = 30000;

// The service ends with the test that started it, even when the test crashes or is killed:
// a service left behind would hold its port and database until someone noticed.
void endWithParent(QProcess& process)
{
#ifdef Q_OS_LINUX
    // Read before the fork, as getpid() in the child would give the child's own id. The kernel
    // signals only a parent's death that comes after the prctl call; for an earlier one the child
    // already has another parent, and getppid() no longer equals this value.
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        // Runs in the child between fork and exec: async-signal-safe calls only.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) // the parent died before the line above
            _exit(1);
    });
#else
    Q_UNUSED(process);
#endif
}
} // namespace

ServiceProcess::ServiceProcess(QStringList options) : m_options(std::move(options))
{
    // The result is dropped here: a test sees a failed start from isRunning() or an invalid
    // root().
    start();
}

ServiceProcess::~ServiceProcess()
{
    stop();
}

QString ServiceProcess::databasePath() const
{
    return m_dir.filePath(QStringLiteral("service.sqlite"));
}

bool ServiceProcess::isRunning() const
{
    return m_process.state() == QProcess::Running && m_root.isValid();
}

bool ServiceProcess::start(int port)
{
    if (isRunning())
        return true;
    if (!m_dir.isValid()) {
        qWarning() << "ServiceProcess: no temporary directory";
        return false;
    }
    // A service that ended by itself leaves its old root behind; clearing it keeps isRunning()
    // false until the new address is known.
    m_root = QUrl();
    m_process.setProgram(QString::fromUtf8(kServiceBinary));
    m_process.setArguments(QStringList{QStringLiteral("--port"), QString::number(port),
                                       QStringLiteral("--hash-cost"), QStringLiteral("1"),
                                       QStringLiteral("--db"), databasePath()} +
                           m_options);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    endWithParent(m_process);
    // The request log goes to a file: a pipe nobody drains (a caller blocked outside the
    // event loop) would fill up and stall the service.
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("service.log")),
                                   QIODevice::Append);
    m_process.start();
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        qWarning() << "ServiceProcess: cannot start" << kServiceBinary << m_process.errorString();
        return false;
    }
    static const QRegularExpression listening(
        QStringLiteral(R"(^listening on (http://127\.0\.0\.1:\d+/)\s*$)"));
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        // Only whole lines are read, so half an address is never matched; other lines are skipped.
        // Reading comes before the state check below, so lines left by a process that has already
        // ended are still looked at.
        if (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine());
            const auto match = listening.match(line);
            if (match.hasMatch()) {
                m_root = QUrl(match.captured(1));
                return true;
            }
            continue;
        }
        if (m_process.state() != QProcess::Running)
            break;
        // Waits in slices of at most 200 ms and at least 1: with 50 ms left it waits 50.
        m_process.waitForReadyRead(
            int(qMax<qint64>(1, qMin<qint64>(200, deadline.remainingTime()))));
    }
    qWarning() << "ServiceProcess: no listening line;" << log().right(2000);
    // A process that runs but never announced itself must not stay behind.
    stop();
    return false;
}

void ServiceProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // Waits for the process to be gone, so that a start() that follows does not meet the old
        // one on the same database.
        m_process.waitForFinished(5000);
    }
    m_root = QUrl();
}

QString ServiceProcess::log()
{
    // The service appends to this file, so after a restart it holds the output of the earlier runs
    // as well. A file that cannot be opened reads as an empty log.
    QFile file(m_dir.filePath(QStringLiteral("service.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A failed start, a timeout, a crash and a non-zero exit code all give nullopt, while success
// without output gives an empty string; has_value() therefore tells success from failure.
std::optional<QString> ServiceProcess::admin(const QStringList& args)
{
    QProcess process;
    endWithParent(process);
    process.setProgram(QString::fromUtf8(kServiceBinary));
    process.setArguments(QStringList{QStringLiteral("--hash-cost"), QStringLiteral("1"),
                                     QStringLiteral("--db"), databasePath()} +
                         args);
    process.start();
    if (!process.waitForFinished(kStartTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // Only the sub-command is named, since the other arguments can include a password.
        qWarning() << "ServiceProcess: admin command failed:" << args.value(0)
                   << process.readAllStandardError();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList ServiceProcess::issueCodes(const QString& kind, int id, int count)
{
    const auto out =
        admin({QStringLiteral("codes"), kind, QString::number(id), QString::number(count)});
    // One code per line: "A\nB\n" gives two entries, because the empty part after the last newline
    // is skipped. A failed command gives an empty list.
    return out ? out->split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

bool ServiceProcess::setDemo(bool on)
{
    return admin({QStringLiteral("demo"), on ? QStringLiteral("on") : QStringLiteral("off")})
        .has_value();
}

bool ServiceProcess::addAccount(const QString& email, const QString& password, const QString& name,
                                const QString& phone)
{
    QStringList args{QStringLiteral("account"), email, password};
    // The arguments go by position, so a phone without a name still sends the empty name to hold
    // its place.
    if (!name.isEmpty() || !phone.isEmpty())
        args << name;
    if (!phone.isEmpty())
        args << phone;
    return admin(args).has_value();
}

QString ServiceProcess::lectureCode(int lectureId)
{
    return admin({QStringLiteral("lecture"), QString::number(lectureId)})
        .value_or(QString())
        .trimmed();
}

bool ServiceProcess::releaseDevice(const QString& email)
{
    return admin({QStringLiteral("release"), email}).has_value();
}

} // namespace velarin
