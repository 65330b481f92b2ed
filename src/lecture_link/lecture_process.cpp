#include "widgets/frame/lecture_process.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QProcess>
#include <QTimer>

#include "core/lecture_protocol.h"
#include "core/logging.h"

namespace P = LectureProtocol;

LectureProcess::LectureProcess(WebView::Host host, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_process(new QProcess(this)),
      m_deadline(new QTimer(this))
{
    // The helper's log joins the client's.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &LectureProcess::readMessages);
    connect(m_process, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { onFinished(code, int(status)); });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onStartFailed();
    });
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(kStartDeadlineMs);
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
        m_process->write(P::encode({{P::kClose, true}}));
    m_process->closeWriteChannel();
    QProcess* process = m_process;
    process->setParent(QCoreApplication::instance());
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QTimer::singleShot(kCloseGraceMs, process, [process] {
        qCWarning(lcUi) << "lecture helper did not end after closing; killing it";
        process->kill();
    });
}

void LectureProcess::open(const QString& url, const QString& title, std::optional<qint64> start)
{
    QStringList arguments;
    for (const QUrl& root : m_host.roots)
        arguments << QStringLiteral("--%1").arg(P::kRootOption) << root.toString();
    qCInfo(lcUi).noquote() << "starting the lecture helper" << m_host.program;
    m_process->start(m_host.program, arguments);
    m_deadline->start();
    QJsonObject message{{P::kOpen, url}, {P::kTitle, title}};
    if (start)
        message.insert(P::kStart, *start);
    send(message);
}

void LectureProcess::show(bool embedded)
{
    send({{P::kShow, embedded ? QString(P::kEmbedded) : QString(P::kWindow)}});
}

void LectureProcess::answer(int id, WebView::Permission answer)
{
    QLatin1StringView text = P::kNone;
    if (answer == WebView::Permission::Allow)
        text = P::kAllow;
    else if (answer == WebView::Permission::Deny)
        text = P::kDeny;
    send({{P::kId, id}, {P::kAnswer, QString(text)}});
}

void LectureProcess::close()
{
    if (m_closing || m_process->state() == QProcess::NotRunning)
        return;
    m_closing = true;
    m_deadline->stop();
    send({{P::kClose, true}});
    m_process->closeWriteChannel();
}

void LectureProcess::closeUnder(QObject* keeper)
{
    setParent(keeper);
    close();
    if (m_process->state() == QProcess::NotRunning) {
        deleteLater();
        return;
    }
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

void LectureProcess::send(const QJsonObject& message)
{
    if (m_process->state() != QProcess::NotRunning)
        m_process->write(P::encode(message));
}

void LectureProcess::readMessages()
{
    while (m_process->canReadLine()) {
        const QByteArray line = m_process->readLine();
        if (const auto message = P::decode(line))
            dispatch(*message);
        else
            qCDebug(lcUi) << "lecture helper said:" << line.trimmed().left(200);
    }
}

void LectureProcess::dispatch(const QJsonObject& message)
{
    if (message.contains(P::kWinId)) {
        m_deadline->stop();
        const qint64 id = message.value(P::kWinId).toInteger();
        if (id <= 0) {
            fail(QStringLiteral("LectureNoWindow"),
                 QStringLiteral("The lecture page has no window to show."));
            return;
        }
        Q_EMIT windowReady(quintptr(id));
    } else if (message.contains(P::kLoading)) {
        Q_EMIT loadingChanged(message.value(P::kLoading).toBool());
    } else if (message.contains(P::kError)) {
        m_deadline->stop();
        const QJsonObject error = message.value(P::kError).toObject();
        const QJsonValue text = error.value(P::kMessage);
        Q_EMIT failed(error.value(P::kCode).toString(),
                      text.isString() ? std::optional<QString>(text.toString()) : std::nullopt);
    } else if (message.contains(P::kPermission)) {
        Q_EMIT permissionRequested(message.value(P::kId).toInt(),
                                   message.value(P::kPermission).toString());
    } else if (message.contains(P::kWindowRefused)) {
        Q_EMIT windowRefused();
    } else if (message.contains(P::kBack)) {
        Q_EMIT backRequested();
    } else if (message.contains(P::kPosition)) {
        if (const std::optional<double> seconds = P::seconds(message.value(P::kPosition)))
            Q_EMIT positionReported(qint64(*seconds));
        else
            qCWarning(lcUi) << "lecture helper: a position that is not one is ignored:"
                            << message.value(P::kPosition);
    } else if (message.contains(P::kClosed)) {
        m_closedSaid = true;
    } else {
        qCWarning(lcUi) << "lecture helper: unknown message with keys" << message.keys();
    }
}

void LectureProcess::onFinished(int exitCode, int exitStatus)
{
    m_deadline->stop();
    readMessages();
    qCInfo(lcUi) << "lecture helper ended, exit code" << exitCode
                 << (exitStatus == QProcess::CrashExit ? "(crashed)" : "");
    if (m_closing)
        return;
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

void LectureProcess::fail(const QString& code, const QString& message)
{
    if (m_failed)
        return;
    m_failed = true;
    qCWarning(lcUi).noquote() << "lecture helper failed:" << code << message;
    Q_EMIT failed(code, message);
}
