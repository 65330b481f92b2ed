/*
 * Gathers log text from two sources: a message handler keeps Qt messages in a list and, on Unix,
 * descriptor 2 is pointed at a temporary file. text() joins the two; the destructor undoes both
 * redirections and replays the file. The list, its lock and the earlier handler are globals
 * because a Qt message handler is a plain function with no object to reach, so two captures cannot
 * overlap.
 */
#include "log_capture.h"

#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace velarin {

namespace {

QMutex g_lock;
QStringList g_lines;
QtMessageHandler g_before = nullptr;

void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        // The lock ends with this block, before the earlier handler is called, so a slow handler
        // does not hold up other threads that log.
        const QMutexLocker lock(&g_lock);
        g_lines << QString::fromLatin1(context.category ? context.category : "default") +
                       QStringLiteral(": ") + message;
    }
    if (g_before)
        g_before(type, context, message);
}

} // namespace

LogCapture::LogCapture()
{
    {
        const QMutexLocker lock(&g_lock);
        g_lines.clear();
    }
    g_before = qInstallMessageHandler(record);
#ifdef Q_OS_UNIX
    // Standard error goes to a file while the capture lives; children started meanwhile
    // inherit it.
    if (m_stderr.open()) {
        std::fflush(stderr);
        // m_savedStderr is also the mark that the redirection is in force: if dup2 fails it goes
        // back to -1, and text() and the destructor leave the file alone.
        m_savedStderr = dup(STDERR_FILENO);
        if (m_savedStderr >= 0 && dup2(m_stderr.handle(), STDERR_FILENO) < 0) {
            close(m_savedStderr);
            m_savedStderr = -1;
        }
    }
#endif
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(g_before);
    g_before = nullptr;
#ifdef Q_OS_UNIX
    if (m_savedStderr >= 0) {
        std::fflush(stderr);
        dup2(m_savedStderr, STDERR_FILENO);
        close(m_savedStderr);
        // What went to the file still reaches the test's output.
        QFile captured(m_stderr.fileName());
        if (captured.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = captured.readAll();
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        }
    }
#endif
}

QString LogCapture::text() const
{
    QString all;
    {
        const QMutexLocker lock(&g_lock);
        all = g_lines.join(u'\n');
    }
    if (m_savedStderr >= 0) {
        std::fflush(stderr);
        QFile captured(m_stderr.fileName());
        if (captured.open(QIODevice::ReadOnly))
            all += u'\n' + QString::fromUtf8(captured.readAll());
    }
    return all;
}

} // namespace velarin
