/*
 * Reads the student's JSON record into a LoginModel and writes it back under the same keys in the
 * same order. A key added or renamed has to change in fromJson(), toJson() and the header's
 * fields() together.
 */
#include "models/auth/login_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

LoginModel LoginModel::fromJson(const QJsonObject& json)
{
    LoginModel m;
    // The chain pairs each key with the member it fills; the object itself is only handed over by
    // read() at the end.
    JsonFields(kRecordName)
        .integer("id"_L1, m.id)
        .text("name"_L1, m.name)
        .text("email"_L1, m.email)
        .text("phone"_L1, m.phone)
        .text("noti_id"_L1, m.notiId)
        .text("info"_L1, m.info)
        .text("status"_L1, m.status)
        .text("if_block"_L1, m.ifBlock)
        .text("mobile_id"_L1, m.mobileId)
        .text("watermark"_L1, m.watermark)
        .text("email_verified_at"_L1, m.emailVerifiedAt)
        .text("created_at"_L1, m.createdAt)
        .text("updated_at"_L1, m.updatedAt)
        .read(json);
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
