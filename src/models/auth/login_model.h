#pragma once
#include "models/ordered_json.h"
#include <QJsonObject>
#include <QString>

// The signed-in student ("data" of sign-in, sign-up and the profile call).
struct LoginModel
{
    static constexpr const char* kRecordName = "LoginModel";

    int id = 0;
    QString name;
    QString email;
    QString phone;
    QString notiId;
    QString info;
    QString status;
    QString ifBlock;
    QString mobileId;
    QString watermark;
    QString emailVerifiedAt;
    QString createdAt;
    QString updatedAt;

    static LoginModel fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    bool operator==(const LoginModel&) const = default;
};
