/*
 * Carries the academy's details as one flat record, nearly all of it text, and ties each member to
 * its JSON name through fields(). HomeModel holds it as an optional, so a missing record differs
 * there from one with empty texts.
 */
#pragma once
#include "models/record_fields.h"
#include <QString>

namespace velarin {

// The academy's site information and contact links.
struct InfoModel : JsonRecord<InfoModel>
{
    static constexpr const char* kRecordName = "InfoModel";

    int id = 0;
    QString siteName;
    QString siteDescription;
    // Text despite its name: arithmetic needs a conversion first, and toInt() gives 0 for an empty
    // string.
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

    static constexpr auto fields()
    {
        // A tuple can mix pairs of different types, here one for the int id and the rest for
        // QString members. The compiler checks the member pointers but cannot tell whether a
        // quoted name matches the server's, so a misspelt name still builds.
        return std::tuple{
            field("id", &InfoModel::id),
            field("site_name", &InfoModel::siteName),
            field("site_description", &InfoModel::siteDescription),
            field("end_year", &InfoModel::endYear),
            field("phone", &InfoModel::phone),
            field("email", &InfoModel::email),
            field("address", &InfoModel::address),
            field("site_logo", &InfoModel::siteLogo),
            field("site_icon", &InfoModel::siteIcon),
            field("facebook", &InfoModel::facebook),
            field("twitter", &InfoModel::twitter),
            field("instagram", &InfoModel::instagram),
            field("linkedin", &InfoModel::linkedin),
            field("youtube", &InfoModel::youtube),
            field("whatsapp", &InfoModel::whatsapp),
            field("recording_video", &InfoModel::recordingVideo),
            field("one_signal_app_id", &InfoModel::oneSignalAppId),
            field("one_signal_auth", &InfoModel::oneSignalAuth),
            field("created_at", &InfoModel::createdAt),
            field("updated_at", &InfoModel::updatedAt),
        };
    }
    bool operator==(const InfoModel&) const = default;
};

} // namespace velarin
