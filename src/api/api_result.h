#pragma once
#include <QString>
#include <optional>
#include <utility>
#include <variant>

#include "models/auth/login_model.h"
#include "models/main_api_model.h"

// Why a call to the service gave no usable result.
struct ApiFailure
{
    enum class Kind {
        Refused,     // status "error"; the transport's own failures (no connection, no answer,
                     // a server fault) arrive in this form too, with its error text as message
        FieldErrors, // the reply names fields it does not accept, without status "error"
        SignedOut,   // the service no longer accepts the token ("Unauthenticated.")
        BrokenReply, // no envelope, or its parts do not have the shape the call expects
    };

    Kind kind = Kind::BrokenReply;
    // The reply's own text as sent (not translated); empty when it has none.
    QString message;
    // Which fields the reply names; also present on a refusal that names some.
    std::optional<ErrorModel> fieldErrors;

    // For the log: the kind and the reply's own text.
    QString describe() const
    {
        switch (kind) {
        case Kind::Refused:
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
