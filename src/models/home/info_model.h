#pragma once
#include "models/ordered_json.h"
#include <QJsonObject>
#include <QString>

// The academy's site information and contact links.
struct InfoModel
{
    static constexpr const char* kRecordName = "InfoModel";

    int id = 0;
    QString siteName;
    QString siteDescription;
    QString endYear;
    QString phone;
    QString email;
    QString address;
    QString siteLogo;
    QString siteIcon;
    QString facebook;
    QString twitter;
    QString instagram;
    QString linkedin;
    QString youtube;
    QString whatsapp;
    QString recordingVideo;
    QString oneSignalAppId;
    QString oneSignalAuth;
    QString createdAt;
    QString updatedAt;

    static InfoModel fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    bool operator==(const InfoModel&) const = default;
};
