/*
 * Turns a service reply into a typed result or an ApiFailure. Each reply first passes envelope(),
 * which separates refusals and field errors from a usable envelope; done() and message() then take
 * their value through read(), while signedIn() adds its own checks on the message, the token and
 * the student record. A reply whose shape does not fit ends in unusable(), which picks between
 * sign-out and broken.
 */
#include "api/reply_decoder.h"

#include "api/http_reply.h"
#include "core/logging.h"

namespace velarin {

namespace ReplyDecoder {

ApiFailure unusable(const QJsonValue& reply, const QString& why, const QString& message)
{
    if (isSignOutEnvelope(reply)) {
        qCInfo(lcHttp).noquote() << "reply unusable, the token is no longer accepted:" << why;
        return {.kind = ApiFailure::Kind::SignedOut,
                .message = message,
                .fieldErrors = {},
                .status = 0};
    }
    qCWarning(lcHttp).noquote() << "reply cannot be read:" << why;
    return {
        .kind = ApiFailure::Kind::BrokenReply, .message = message, .fieldErrors = {}, .status = 0};
}

ApiResult<MainApiModel> envelope(const QJsonValue& reply, FieldErrors rule)
{
    MainApiModel e;
    try {
        e = MainApiModel::fromReply(reply);
    } catch (const DecodeError& error) {
        return unusable(reply, QString::fromUtf8(error.what()));
    }
    // Tested before the field errors, so status "error" is Refused under either rule and its field
    // errors travel along. Without that status, errors fail only under Fail; under Ignored they
    // stay in the returned envelope.
    if (e.isError())
        return ApiFailure{.kind = ApiFailure::Kind::Refused,
                          .message = e.message,
                          .fieldErrors = e.errors,
                          .status = 0};
    if (rule == FieldErrors::Fail && e.errors)
        return ApiFailure{.kind = ApiFailure::Kind::FieldErrors,
                          .message = e.message,
                          .fieldErrors = e.errors,
                          .status = 0};
    return e;
}

ApiResult<ApiDone> done(const QJsonValue& reply, FieldErrors rule)
{
    return read<ApiDone>(reply, rule, [](const MainApiModel&) { return ApiDone{}; });
}

ApiResult<QString> message(const QJsonValue& reply)
{
    return read<QString>(reply, FieldErrors::Ignored,
                         [](const MainApiModel& e) { return e.message; });
}

ApiResult<SignedIn> signedIn(const QJsonValue& reply, bool messageRefuses)
{
    // The local hides the function of the same name, hence the qualified call.
    const ApiResult<MainApiModel> envelope = ReplyDecoder::envelope(reply, FieldErrors::Fail);
    if (!envelope)
        return envelope.failure();
    const MainApiModel& e = envelope.value();
    // Comes before the token check: with messageRefuses, a reply with a message and no token is a
    // refusal, not a broken reply.
    if (messageRefuses && !e.message.isEmpty())
        return ApiFailure{.kind = ApiFailure::Kind::Refused,
                          .message = e.message,
                          .fieldErrors = {},
                          .status = 0};
    if (e.accessToken.isEmpty())
        return unusable(reply, QStringLiteral("the reply has no token"), e.message);
    if (!e.data.isObject())
        return unusable(reply, QStringLiteral("the student is not a record"), e.message);
    try {
        return SignedIn{.token = e.accessToken, .student = LoginModel::fromJson(e.data.toObject())};
    } catch (const DecodeError& error) {
        return unusable(reply, QString::fromUtf8(error.what()), e.message);
    }
}

} // namespace ReplyDecoder

} // namespace velarin
