#pragma once
#include <QJsonValue>
#include <QString>
#include <optional>
#include <utility>
#include <variant>

#include "models/auth/login_model.h"
#include "models/main_api_model.h"

namespace velarin {

// Why a call to the service gave no usable result. Carries no shown text: the notice for a
// failure is chosen from its kind where it is shown (ErrorTexts::failureKey).
struct ApiFailure
{
    enum class Kind {
        NoConnection, // the request never reached the service: no network, or no connection
        TimedOut,     // no whole answer within the deadline
        BrokenReply,  // an answer that cannot be used: cut short, too large, or not the shape
                      // the call expects
        Refused,      // the service said no: status "error", or a server fault (status 5xx)
        FieldErrors,  // the reply names fields it does not accept, without status "error"
        SignedOut,    // the service no longer accepts the token ("Unauthenticated.")
    };

    Kind kind = Kind::BrokenReply;
    // The reply's own text as sent (not translated); empty when it has none.
    QString message;
    // Which fields the reply names; also present on a refusal that names some.
    std::optional<ErrorModel> fieldErrors;
    // The answer's HTTP status; 0 when no answer came.
    int status = 0;

    // Whether the service may have carried the request out though no answer says so: it went
    // out and the answer was lost, cut short or a server fault.
    bool mayHaveBeenCarriedOut() const
    {
        return kind == Kind::TimedOut || kind == Kind::BrokenReply ||
               (kind == Kind::Refused && status >= 500);
    }

    // For the log: the kind and the reply's own text.
    QString describe() const
    {
        switch (kind) {
        case Kind::NoConnection:
            return QStringLiteral("no connection");
        case Kind::TimedOut:
            return QStringLiteral("timed out");
        case Kind::Refused:
            if (status >= 500)
                return QStringLiteral("server fault %1").arg(status);
            return QStringLiteral("refused: ") + message;
        case Kind::FieldErrors:
            return QStringLiteral("field errors: ") + message;
        case Kind::SignedOut:
            return QStringLiteral("signed out");
        case Kind::BrokenReply:
            break;
        }
        return QStringLiteral("broken reply");
    }

    bool operator==(const ApiFailure&) const = default;
};

// One answer of the service below status 500: its status and its body, decoded.
struct ServiceAnswer
{
    int status = 0;
    QJsonValue body;
};

// A call that carries nothing back beyond having worked.
struct ApiDone
{
    bool operator==(const ApiDone&) const = default;
};

// What a sign-in or sign-up gives: the student and the token of the new login.
struct SignedIn
{
    QString token;
    LoginModel student;
};

// The decoded result of one call, or why there is none.
template <class T> class ApiResult
{
public:
    // No result yet: counts as a broken reply.
    ApiResult() : m_result(std::in_place_index<1>) {}
    ApiResult(T value) : m_result(std::in_place_index<0>, std::move(value)) {}
    ApiResult(ApiFailure failure) : m_result(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_result.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const { return std::get<0>(m_result); }
    T& value() { return std::get<0>(m_result); }
    const T* operator->() const { return &value(); }
    // Only when !ok().
    const ApiFailure& failure() const { return std::get<1>(m_result); }

private:
    std::variant<T, ApiFailure> m_result;
};

} // namespace velarin
