/*
 * Drives a helper process over its standard input and output. open() starts it and sends the first
 * message at once; later calls send more, and the helper's output lines are decoded and passed on
 * as signals. Two flags decide how an end is reported: m_closing, set when the client asked for
 * it, keeps onFinished() silent, and m_closedSaid marks an end the helper announced itself. A
 * deadline covers the time until the helper reports a window or an error.
 */
#include "lecture_link/lecture_process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include "core/logging.h"

namespace velarin {

namespace P = LectureProtocol;

LectureProcess::LectureProcess(QString program, QList<QUrl> roots, QObject* parent)
    : QObject(parent), m_program(std::move(program)), m_roots(std::move(roots)),
      m_process(new QProcess(this)), m_deadline(new QTimer(this))
{
    // The helper's log joins the client's.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &LectureProcess::readMessages);
    connect(m_process, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { onFinished(code, int(status)); });
    // Only a failed start is handled here, because finished() does not follow it; a crash also
    // emits finished() and is reported from there.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onStartFailed();
    });
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(kStartDeadlineMs);
    // The failure is told before the kill, so the end that kill() causes finds m_failed set and
    // adds only stopped().
    connect(m_deadline, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("LectureNoAnswer"),
             QStringLiteral("The lecture page did not open in time. Go back and try again."));
        m_process->kill();
    });
}

LectureProcess::~LectureProcess()
{
    if (m_process->state() == QProcess::NotRunning)
        return;
    // The helper closes in its own time; the application keeps its process object until it
    // has ended (or kills it when the application ends first).
    disconnect(m_process, nullptr, this, nullptr);
    if (!m_closing)
        m_process->write(P::encode(P::ToHelper(P::Close{})));
    m_process->closeWriteChannel();
    QProcess* process = m_process;
    // A QProcess kills its program when destroyed, so it must leave this parent before the
    // children are deleted.
    process->setParent(QCoreApplication::instance());
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // With the process as its context, the timer is dropped if the helper ends in time and the
    // object is deleted.
    QTimer::singleShot(kCloseGraceMs, process, [process] {
        qCWarning(lcUi) << "lecture helper did not end after closing; killing it";
        process->kill();
    });
}

void LectureProcess::open(const QString& url, const QString& title, std::optional<qint64> start,
                          bool playerKeys)
{
    QStringList arguments;
    for (const QUrl& root : m_roots)
        arguments << QStringLiteral("--%1").arg(P::kRootOption) << root.toString();
    qCInfo(lcUi).noquote() << "starting the lecture helper" << m_program;
    m_process->start(m_program, arguments);
    m_deadline->start();
    // The process may still be starting; QProcess holds the written bytes until it runs.
    send(P::Open{.url = url,
                 .title = title,
                 .start = start ? std::optional(double(*start)) : std::nullopt,
                 .playerKeys = playerKeys});
}

void LectureProcess::show(bool embedded)
{
    send(P::Show{.embedded = embedded});
}

void LectureProcess::answer(int id, P::Answer answer)
{
    send(P::PermissionAnswer{.id = id, .answer = answer});
}

void LectureProcess::play(std::optional<bool> playing)
{
    send(P::Play{.playing = playing});
}

void LectureProcess::seek(double seconds, bool relative)
{
    send(P::Seek{.seconds = seconds, .relative = relative});
}

void LectureProcess::setRate(double rate)
{
    send(P::Rate{rate});
}

void LectureProcess::close()
{
    if (m_closing || m_process->state() == QProcess::NotRunning)
        return;
    // Set before anything is sent, so the coming end counts as asked for and a second close() does
    // nothing. Closing the channel afterwards gives the helper an end of input behind the message.
    m_closing = true;
    m_deadline->stop();
    send(P::Close{});
    m_process->closeWriteChannel();
}

void LectureProcess::closeUnder(QObject* keeper)
{
    // Moved first, so that deleting the former parent no longer deletes this object and its helper
    // connection.
    setParent(keeper);
    close();
    if (m_process->state() == QProcess::NotRunning) {
        deleteLater();
        return;
    }
    // onFinished() was connected earlier and so runs first, still passing on the last messages.
    connect(m_process, &QProcess::finished, this, &QObject::deleteLater);
    QTimer::singleShot(kCloseGraceMs, this, [this] {
        qCWarning(lcUi) << "lecture helper did not end after closing; killing it";
        m_process->kill();
    });
}

qint64 LectureProcess::processId() const
{
    return m_process->state() == QProcess::NotRunning ? 0 : m_process->processId();
}

void LectureProcess::send(const P::ToHelper& message)
{
    if (m_process->state() != QProcess::NotRunning)
        m_process->write(P::encode(message));
}

// Takes whole lines only; a partial one stays buffered until its newline arrives. Decoding goes in
// two steps to tell a JSON object that is no message, logged by its keys, from other text, logged
// up to 200 bytes.
void LectureProcess::readMessages()
{
    while (m_process->canReadLine()) {
        const QByteArray line = m_process->readLine();
        if (const auto object = P::decode(line)) {
            if (const auto message = P::fromHelper(*object))
                dispatch(*message);
            else
                qCWarning(lcUi) << "lecture helper: a message that is not one is ignored, keys"
                                << object->keys();
        } else {
            qCDebug(lcUi) << "lecture helper said:" << line.trimmed().left(200);
        }
    }
}

// A helper's Error goes on directly with its own code and leaves m_failed alone. Position loses
// its fraction, 12.9 becoming 12. Closed emits nothing yet: onFinished() acts on it once the
// process has ended.
void LectureProcess::dispatch(const P::FromHelper& message)
{
    std::visit(
        P::Overloaded{
            [this](const P::WindowReady& m) {
                m_deadline->stop();
                if (m.winId <= 0) {
                    fail(QStringLiteral("LectureNoWindow"),
                         QStringLiteral("The lecture page has no window to show."));
                    return;
                }
                Q_EMIT windowReady(quintptr(m.winId));
            },
            [this](const P::Loading& m) { Q_EMIT loadingChanged(m.loading); },
            [this](const P::Error& m) {
                m_deadline->stop();
                Q_EMIT failed(m.code, m.message);
            },
            [this](const P::PermissionRequest& m) { Q_EMIT permissionRequested(m.id, m.name); },
            [this](const P::WindowRefused&) { Q_EMIT windowRefused(); },
            [this](const P::Back&) { Q_EMIT backRequested(); },
            [this](const P::Position& m) { Q_EMIT positionReported(qint64(m.seconds)); },
            [this](const P::Closed&) { m_closedSaid = true; },
            [this](const P::Playback& m) { Q_EMIT playbackReported(m); },
            [this](const P::Key& m) { Q_EMIT keyPressed(m.key); }},
        message);
}

void LectureProcess::onFinished(int exitCode, int exitStatus)
{
    m_deadline->stop();
    // Output may still be buffered at the end, and a Closed in it must be seen before m_closedSaid
    // is tested.
    readMessages();
    qCInfo(lcUi) << "lecture helper ended, exit code" << exitCode
                 << (exitStatus == QProcess::CrashExit ? "(crashed)" : "");
    if (m_closing)
        return;
    // A crash after Closed still counts as a failure.
    if (m_closedSaid && exitStatus == QProcess::NormalExit) {
        Q_EMIT closedByHelper();
        return;
    }
    fail(QStringLiteral("LectureEnded"),
         exitStatus == QProcess::CrashExit
             ? QStringLiteral("The lecture page stopped unexpectedly. Go back and open it again.")
             : QStringLiteral("The lecture page stopped unexpectedly (exit code %1). Go back and "
                              "open it again.")
                   .arg(exitCode));
    Q_EMIT stopped();
}

void LectureProcess::onStartFailed()
{
    m_deadline->stop();
    fail(QStringLiteral("LectureNotStarted"),
         QStringLiteral("The lecture page could not start (%1).").arg(m_process->errorString()));
    Q_EMIT stopped();
}

// Lets the first failure through and drops later ones: after LectureNoAnswer, the killed helper's
// LectureEnded is not shown as well.
void LectureProcess::fail(const QString& code, const QString& message)
{
    if (m_failed)
        return;
    m_failed = true;
    qCWarning(lcUi).noquote() << "lecture helper failed:" << code << message;
    Q_EMIT failed(code, message);
}

} // namespace velarin
