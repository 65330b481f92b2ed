/*
 * Holds a student's account as plain values and pairs each one with its JSON name in fields(), the
 * only place in the struct where the two meet.
 */
#pragma once
#include "models/record_fields.h"
#include <QString>

namespace velarin {

// The signed-in student ("data" of sign-in, sign-up and the profile call).
struct LoginModel : JsonRecord<LoginModel>
{
    static constexpr const char* kRecordName = "LoginModel";

    // Starts at 0 so that a default-made record has a definite id; the QString members start null,
    // which also counts as empty.
    int id = 0;
    QString name;
    QString email;
    QString phone;
    QString notiId;
    QString info;
    QString status;
    // Text like status, not a bool, so a test on it has to compare strings.
    QString ifBlock;
    QString mobileId;
    QString watermark;
    QString emailVerifiedAt;
    QString createdAt;
    QString updatedAt;

    static constexpr auto fields()
    {
        return std::tuple{
            field("id", &LoginModel::id),
            field("name", &LoginModel::name),
            field("email", &LoginModel::email),
            field("phone", &LoginModel::phone),
            field("noti_id", &LoginModel::notiId),
            field("info", &LoginModel::info),
            field("status", &LoginModel::status),
            field("if_block", &LoginModel::ifBlock),
            field("mobile_id", &LoginModel::mobileId),
            field("watermark", &LoginModel::watermark),
            field("email_verified_at", &LoginModel::emailVerifiedAt),
            field("created_at", &LoginModel::createdAt),
            field("updated_at", &LoginModel::updatedAt),
        };
    }
    // Two records that differ only in updatedAt are unequal.
    bool operator==(const LoginModel&) const = default;
};

} // namespace velarin
