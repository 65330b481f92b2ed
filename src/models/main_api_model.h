#pragma once
#include "models/ordered_json.h"
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

// The field errors of a refused request: only which keys are present matters.
struct ErrorModel
{
    static constexpr const char* kRecordName = "ErrorModel";

    std::optional<QStringList> name;
    std::optional<QStringList> email;
    std::optional<QStringList> phone;
    std::optional<QStringList> password;
    std::optional<QStringList> mobileId;
    std::optional<QStringList> code;

    static ErrorModel fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    bool operator==(const ErrorModel&) const = default;
};

// The envelope of every reply; the transport's error reply has the same shape.
struct MainApiModel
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

    static MainApiModel fromJson(const QJsonObject& json);
    // A whole reply as the transport returns it: must be an object, else DecodeError.
    static MainApiModel fromReply(const QJsonValue& reply);
    OrderedJson toJson() const;
    bool operator==(const MainApiModel&) const = default;
};
