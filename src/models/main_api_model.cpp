#include "models/main_api_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

ErrorModel ErrorModel::fromJson(const QJsonObject& json)
{
    const JsonReader in(json, kRecordName);
    ErrorModel m;
    m.name = in.optionalTextList("name"_L1);
    m.email = in.optionalTextList("email"_L1);
    m.phone = in.optionalTextList("phone"_L1);
    m.password = in.optionalTextList("password"_L1);
    m.mobileId = in.optionalTextList("mobile_id"_L1);
    m.code = in.optionalTextList("code"_L1);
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
    const JsonReader in(json, kRecordName);
    MainApiModel m;
    m.status = in.text("status"_L1);
    m.message = in.text("message"_L1);
    const QJsonValue data = json.value("data"_L1);
    m.data = data.isUndefined() ? QJsonValue(QJsonValue::Null) : data;
    m.accessToken = in.text("access_token"_L1);
    m.totalAmountDeposits = in.integer("total_amount_deposits"_L1);
    m.totalAmountsWithdrawal = in.integer("total_amounts_withdrawal"_L1);
    m.currentBalance = in.integer("current_balance"_L1);
    m.errors = in.optionalRecord<ErrorModel>("errors"_L1);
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
