#include "models/auth/login_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

LoginModel LoginModel::fromJson(const QJsonObject& json)
{
    const JsonReader in(json, kRecordName);
    LoginModel m;
    m.id = in.integer("id"_L1);
    m.name = in.text("name"_L1);
    m.email = in.text("email"_L1);
    m.phone = in.text("phone"_L1);
    m.notiId = in.text("noti_id"_L1);
    m.info = in.text("info"_L1);
    m.status = in.text("status"_L1);
    m.ifBlock = in.text("if_block"_L1);
    m.mobileId = in.text("mobile_id"_L1);
    m.watermark = in.text("watermark"_L1);
    m.emailVerifiedAt = in.text("email_verified_at"_L1);
    m.createdAt = in.text("created_at"_L1);
    m.updatedAt = in.text("updated_at"_L1);
    return m;
}

OrderedJson LoginModel::toJson() const
{
    OrderedJson out;
    out.append(u"id"_s, id);
    out.append(u"name"_s, name);
    out.append(u"email"_s, email);
    out.append(u"phone"_s, phone);
    out.append(u"noti_id"_s, notiId);
    out.append(u"info"_s, info);
    out.append(u"status"_s, status);
    out.append(u"if_block"_s, ifBlock);
    out.append(u"mobile_id"_s, mobileId);
    out.append(u"watermark"_s, watermark);
    out.append(u"email_verified_at"_s, emailVerifiedAt);
    out.append(u"created_at"_s, createdAt);
    out.append(u"updated_at"_s, updatedAt);
    return out;
}
