#pragma once
#include "models/record_fields.h"
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

namespace velarin {

// The field errors of a refused request: only which keys are present matters.
struct ErrorModel : JsonRecord<ErrorModel>
{
    static constexpr const char* kRecordName = "ErrorModel";

    std::optional<QStringList> name;
    std::optional<QStringList> email;
    std::optional<QStringList> phone;
    std::optional<QStringList> password;
    std::optional<QStringList> mobileId;
    std::optional<QStringList> code;

    static constexpr auto fields()
    {
        return std::tuple{
            field("name", &ErrorModel::name),          field("email", &ErrorModel::email),
            field("phone", &ErrorModel::phone),        field("password", &ErrorModel::password),
            field("mobile_id", &ErrorModel::mobileId), field("code", &ErrorModel::code),
        };
    }
    bool operator==(const ErrorModel&) const = default;
};

// The envelope of every reply; the transport's error reply has the same shape.
struct MainApiModel : JsonRecord<MainApiModel>
{
    static constexpr const char* kRecordName = "MainApiModel";

    QString status;
    QString message;
    QJsonValue data; // kept undecoded; missing or null give QJsonValue::Null
    QString accessToken;
    int totalAmountDeposits = 0;
    int totalAmountsWithdrawal = 0;
    int currentBalance = 0;
    std::optional<ErrorModel> errors;

    bool isError() const { return status == QLatin1StringView("error"); }

    static constexpr auto fields()
    {
        return std::tuple{
            field("status", &MainApiModel::status),
            field("message", &MainApiModel::message),
            field("data", &MainApiModel::data),
            field("access_token", &MainApiModel::accessToken),
            field("total_amount_deposits", &MainApiModel::totalAmountDeposits),
            field("total_amounts_withdrawal", &MainApiModel::totalAmountsWithdrawal),
            field("current_balance", &MainApiModel::currentBalance),
            field("errors", &MainApiModel::errors),
        };
    }
    // A whole reply as the transport returns it: must be an object, else DecodeError.
    static MainApiModel fromReply(const QJsonValue& reply);
    bool operator==(const MainApiModel&) const = default;
};

} // namespace velarin
