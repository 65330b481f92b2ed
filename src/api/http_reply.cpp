#include "api/http_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velarin {

ReplyOutcome interpretReply(const HttpReply& reply)
{
    ReplyOutcome out;
    if (!reply.answered || reply.status <= 0) {
        out.kind = ReplyOutcome::Kind::Failure;
        return out;
    }
    out.value = decodeReplyBody(reply.body);
    if (reply.status >= 500) {
        out.kind = ReplyOutcome::Kind::ServerError;
        return out;
    }
    out.kind = ReplyOutcome::Kind::Answer;
    out.unauthenticated = reply.status == 401 || isSignOutEnvelope(out.value);
    return out;
}

bool isSignOutEnvelope(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    return value.isObject() && o.size() == 1 &&
           o.value(QLatin1String("message")) == QLatin1String("Unauthenticated.");
}

QJsonValue decodeReplyBody(const QByteArray& raw)
{
    // A UTF-8 byte order mark is not content (some servers put one before their JSON); inside
    // the array below the parser would no longer skip it and the whole reply became text.
    const QByteArray body = raw.startsWith("\xEF\xBB\xBF") ? raw.mid(3) : raw;
    // Wrapped in an array so scalar bodies ("true", 42, "text") decode too; exactly one
    // value must come out, so "1,2" stays text.
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson('[' + body + ']', &err);
    if (err.error == QJsonParseError::NoError && doc.array().size() == 1)
        return doc.array().first();
    return QString::fromUtf8(body);
}

QString replyText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return QStringLiteral("null");
    }
}

} // namespace velarin
