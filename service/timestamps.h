#pragma once
#include <QDateTime>
#include <QString>

// Time stamps in the form the academy's records use (UTC, ISO 8601 with microseconds).
namespace Timestamps {
inline qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}
inline QString text(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z"));
}
inline QString now()
{
    return text(nowSeconds());
}
} // namespace Timestamps
