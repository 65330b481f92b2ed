/*
 * Collects a reply's body through readyRead while three checks run beside it: the announced
 * length, the bytes counted and a single-shot timer. Whichever trips first goes through halt,
 * which records the cause, frees the body and queues the abort. The caller then asks takeBody for
 * the bytes, or reason for a log text.
 */
#include "core/limited_reply.h"

#include <QNetworkReply>
#include <utility>

namespace velarin {

LimitedReply::LimitedReply(QNetworkReply* reply, Limits limits) : m_reply(reply), m_limits(limits)
{
    connect(reply, &QNetworkReply::readyRead, this, &LimitedReply::read);
    connect(reply, &QNetworkReply::metaDataChanged, this, &LimitedReply::checkAnnouncedLength);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { halt(Stop::DeadlinePassed); });
    m_deadline.start(limits.deadline);
}

std::optional<QByteArray> LimitedReply::takeBody()
{
    // This last read can itself cross the limit, so m_stop is tested only after it.
    read(); // whatever came after the last readyRead
    m_deadline.stop();
    if (m_stop != Stop::None)
        return std::nullopt;
    return std::exchange(m_body, {});
}

QString LimitedReply::reason() const
{
    switch (m_stop) {
    case Stop::None:
        break;
    case Stop::TooLarge:
        // m_announced stays -1 unless the announced length caused the stop, which tells the two
        // TooLarge cases apart.
        if (m_announced > m_limits.maxBytes)
            return QStringLiteral("reply of %1 bytes announced, over the limit of %2 bytes (%3 "
                                  "bytes received)")
                .arg(m_announced)
                .arg(m_limits.maxBytes)
                .arg(m_received);
        return QStringLiteral("reply passed the limit of %1 bytes (%2 bytes received)")
            .arg(m_limits.maxBytes)
            .arg(m_received);
    case Stop::DeadlinePassed:
        return QStringLiteral("deadline of %1 ms passed (%2 bytes received)")
            .arg(m_limits.deadline.count())
            .arg(m_received);
    }
    return {};
}

void LimitedReply::read()
{
    // The QPointer turns null once the reply is deleted.
    if (!m_reply)
        return;
    if (m_stop != Stop::None) {
        m_reply->skip(m_reply->bytesAvailable()); // dropped while the abort is on its way
        return;
    }
    const QByteArray chunk = m_reply->readAll();
    m_received += chunk.size();
    // Counted before it is appended, so the chunk that crosses the limit never enters m_body.
    if (m_received > m_limits.maxBytes) {
        halt(Stop::TooLarge);
        return;
    }
    m_body += chunk;
}

void LimitedReply::checkAnnouncedLength()
{
    if (m_stop != Stop::None || !m_reply)
        return;
    bool ok = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    // Without a readable length header, only the count in read enforces the limit.
    if (!ok || announced <= m_limits.maxBytes)
        return;
    m_announced = announced;
    halt(Stop::TooLarge);
}

void LimitedReply::halt(Stop why)
{
    // The first cause stands; a later one neither replaces it nor queues a second abort.
    if (m_stop != Stop::None)
        return;
    m_stop = why;
    m_deadline.stop();
    m_body = QByteArray();
    // Aborted from the event loop, not from inside one of the reply's own signals: its
    // finished() resumes the caller, which may well end this object's life.
    if (m_reply)
        QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

} // namespace velarin
