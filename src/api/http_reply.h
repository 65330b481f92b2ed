#pragma once
#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace velarin {

// What the network layer saw of one request, reduced to plain values so that the reading of
// it can be tested and fuzzed without a socket.
struct HttpReply
{
    // An HTTP status line arrived and the connection did not fail; false for refused, reset,
    // aborted (deadline), TLS and redirect-loop failures.
    bool answered = false;
    int status = 0;
    QByteArray body;
};

// What post/get make of a reply.
struct ReplyOutcome
{
    enum class Kind {
        Answer,      // a status below 500: the body is handed on, whatever it holds
        ServerError, // a 5xx answer: the caller gives the error reply, the body is only logged
        Failure,     // no answer at all
    };
    Kind kind = Kind::Failure;
    // The decoded body (for Answer and ServerError); null for Failure.
    QJsonValue value;
    // The service no longer accepts the token: status 401, or a body that is exactly the
    // sign-out envelope. Text found elsewhere in a body (a name, a news item) never counts.
    bool unauthenticated = false;
};

ReplyOutcome interpretReply(const HttpReply& reply);

// Whether a decoded body is the service's sign-out envelope {"message":"Unauthenticated."}
// and nothing else.
bool isSignOutEnvelope(const QJsonValue& value);

// The reply body as a value: JSON decoded (scalars too), anything else as text.
QJsonValue decodeReplyBody(const QByteArray& body);
// The text form of a reply, for the log.
QString replyText(const QJsonValue& value);

} // namespace velarin
