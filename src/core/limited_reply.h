#pragma once
#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>

namespace velarin {

// Reads a network reply's body as its bytes arrive, within a size limit and a total deadline.
// Past either it aborts the reply, so that a server that streams without end, sends a huge
// body or trickles a byte now and then holds neither the memory nor the caller for long. The
// bytes leave the reply as they come and are held here, never more than the limit.
class LimitedReply : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        qint64 maxBytes = 0;
        std::chrono::milliseconds deadline{0};
    };
    enum class Stop { None, TooLarge, DeadlinePassed };

    // The deadline starts now. Made before the reply can emit anything (right after the
    // request went out), and kept until the reply has finished.
    LimitedReply(QNetworkReply* reply, Limits limits);

    // The whole body once the reply has finished; nothing when the reply was stopped.
    std::optional<QByteArray> takeBody();

    Stop stop() const { return m_stop; }
    // The body bytes counted so far (until the stop, the bytes that crossed the limit too).
    qint64 received() const { return m_received; }
    // Why the reply was stopped, for the log; empty when it was not.
    QString reason() const;

private:
    void read();
    void checkAnnouncedLength();
    void halt(Stop why);

    QPointer<QNetworkReply> m_reply;
    Limits m_limits;
    QTimer m_deadline;
    QByteArray m_body;
    qint64 m_received = 0;
    qint64 m_announced = -1;
    Stop m_stop = Stop::None;
};

} // namespace velarin
