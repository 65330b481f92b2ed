/*
 * Builds the JSON body and HTTP status for each kind of answer, so that services choose a kind and
 * do not assemble envelopes themselves.
 */
#include "api_reply.h"

ApiReply ApiReply::ok(const QJsonValue& data, const QString& message)
{
    QJsonObject body{{QStringLiteral("status"), QStringLiteral("success")},
                     {QStringLiteral("data"), data}};
    // The key is left out altogether when there is no message, so clients must not count on it
    // being present.
    if (!message.isEmpty())
        body.insert(QStringLiteral("message"), message);
    return {200, body};
}

ApiReply ApiReply::invalid(const QJsonObject& errors)
{
    return {422, QJsonObject{{QStringLiteral("message"), Messages::invalidData},
                             {QStringLiteral("errors"), errors}}};
}

ApiReply ApiReply::refusal(const QString& message, int status)
{
    return {status, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                {QStringLiteral("message"), message}}};
}

ApiReply ApiReply::bare(int status, const QString& message)
{
    return {status, QJsonObject{{QStringLiteral("message"), message}}};
}

ApiReply ApiReply::throttled(std::chrono::seconds retryAfter)
{
    // Starts from a refusal so the body has the same shape; only the status and the wait differ.
    ApiReply reply = refusal(Messages::tooManyAttempts, 429);
    reply.retryAfter = retryAfter;
    return reply;
}
