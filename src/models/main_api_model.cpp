#include "models/main_api_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

ErrorModel ErrorModel::fromJson(const QJsonObject& json)
{
    ErrorModel m;
    JsonFields(kRecordName)
        .textList("name"_L1, m.name)
        .textList("email"_L1, m.email)
        .textList("phone"_L1, m.phone)
        .textList("password"_L1, m.password)
        .textList("mobile_id"_L1, m.mobileId)
        .textList("code"_L1, m.code)
        .read(json);
    return m;
}

OrderedJson ErrorModel::toJson() const
{
    OrderedJson out;
    out.append(u"name"_s, name);
    out.append(u"email"_s, email);
    out.append(u"phone"_s, phone);
    out.append(u"password"_s, password);
    out.append(u"mobile_id"_s, mobileId);
    out.append(u"code"_s, code);
    return out;
}

MainApiModel MainApiModel::fromJson(const QJsonObject& json)
{
    MainApiModel m;
    JsonFields(kRecordName)
        .text("status"_L1, m.status)
        .text("message"_L1, m.message)
        .value("data"_L1, m.data)
        .text("access_token"_L1, m.accessToken)
        .integer("total_amount_deposits"_L1, m.totalAmountDeposits)
        .integer("total_amounts_withdrawal"_L1, m.totalAmountsWithdrawal)
        .integer("current_balance"_L1, m.currentBalance)
        .record("errors"_L1, m.errors)
        .read(json);
    return m;
}

MainApiModel MainApiModel::fromReply(const QJsonValue& reply)
{
    if (!reply.isObject())
        throw DecodeError(QStringLiteral("MainApiModel: the reply is not an object"));
    return fromJson(reply.toObject());
}

OrderedJson MainApiModel::toJson() const
{
    OrderedJson out;
    out.append(u"status"_s, status);
    out.append(u"message"_s, message);
    out.append(u"data"_s, data);
    out.append(u"access_token"_s, accessToken);
    out.append(u"total_amount_deposits"_s, totalAmountDeposits);
    out.append(u"total_amounts_withdrawal"_s, totalAmountsWithdrawal);
    out.append(u"current_balance"_s, currentBalance);
    out.append(u"errors"_s, errors);
    return out;
}
