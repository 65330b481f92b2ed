#pragma once
#include <QJsonValue>
#include <QList>
#include <QString>

#include "api/api_result.h"
#include "models/json_decode.h"
#include "models/main_api_model.h"

namespace velarin {

// Reads a reply, as the transport hands it on, into a call's typed result. Status "error" is
// a refusal; field errors fail only the calls that say so (a fetch does not read them). A
// reply that is no envelope, or whose parts do not have the shape asked for, is broken, or a
// sign-out when it is exactly the service's sign-out envelope.
namespace ReplyDecoder {

enum class FieldErrors { Ignored, Fail };

// The envelope, or why the call failed.
ApiResult<MainApiModel> envelope(const QJsonValue& reply, FieldErrors rule);
// Why a reply cannot be used (sign-out or broken), logged with what was wrong.
ApiFailure unusable(const QJsonValue& reply, const QString& why, const QString& message = {});

// The envelope's parts read by readParts, which throws DecodeError on a bad shape.
template <class T, class Read>
ApiResult<T> read(const QJsonValue& reply, FieldErrors rule, Read readParts)
{
    const ApiResult<MainApiModel> e = envelope(reply, rule);
    if (!e)
        return e.failure();
    try {
        return readParts(e.value());
    } catch (const DecodeError& error) {
        return unusable(reply, QString::fromUtf8(error.what()), e.value().message);
    }
}

// A list reply: "data" is a list of T records.
template <class T> ApiResult<QList<T>> list(const QJsonValue& reply)
{
    return read<QList<T>>(reply, FieldErrors::Ignored,
                          [](const MainApiModel& e) { return decodeList<T>(e.data); });
}

// A record reply: "data" is one T record.
template <class T> ApiResult<T> record(const QJsonValue& reply)
{
    return read<T>(reply, FieldErrors::Ignored, [](const MainApiModel& e) {
        if (!e.data.isObject())
            throw DecodeError(T::kRecordName, u"data", "is not an object");
        return T::fromJson(e.data.toObject());
    });
}

// A reply that only says whether the call worked.
ApiResult<ApiDone> done(const QJsonValue& reply, FieldErrors rule);
// A reply whose message is what it gives (it may be empty).
ApiResult<QString> message(const QJsonValue& reply);
// A sign-in or sign-up: field errors fail it, and with messageRefuses a message does too.
// Without a token, or with a "data" that is not a student record, the reply is broken.
ApiResult<SignedIn> signedIn(const QJsonValue& reply, bool messageRefuses);

} // namespace ReplyDecoder

} // namespace velarin
