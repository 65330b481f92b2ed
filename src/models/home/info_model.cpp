#include "models/home/info_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

InfoModel InfoModel::fromJson(const QJsonObject& json)
{
    const JsonReader in(json, kRecordName);
    InfoModel m;
    m.id = in.integer("id"_L1);
    m.siteName = in.text("site_name"_L1);
    m.siteDescription = in.text("site_description"_L1);
    m.endYear = in.text("end_year"_L1);
    m.phone = in.text("phone"_L1);
    m.email = in.text("email"_L1);
    m.address = in.text("address"_L1);
    m.siteLogo = in.text("site_logo"_L1);
    m.siteIcon = in.text("site_icon"_L1);
    m.facebook = in.text("facebook"_L1);
    m.twitter = in.text("twitter"_L1);
    m.instagram = in.text("instagram"_L1);
    m.linkedin = in.text("linkedin"_L1);
    m.youtube = in.text("youtube"_L1);
    m.whatsapp = in.text("whatsapp"_L1);
    m.recordingVideo = in.text("recording_video"_L1);
    m.oneSignalAppId = in.text("one_signal_app_id"_L1);
    m.oneSignalAuth = in.text("one_signal_auth"_L1);
    m.createdAt = in.text("created_at"_L1);
    m.updatedAt = in.text("updated_at"_L1);
    return m;
}

OrderedJson InfoModel::toJson() const
{
    OrderedJson out;
    out.append(u"id"_s, id);
    out.append(u"site_name"_s, siteName);
    out.append(u"site_description"_s, siteDescription);
    out.append(u"end_year"_s, endYear);
    out.append(u"phone"_s, phone);
    out.append(u"email"_s, email);
    out.append(u"address"_s, address);
    out.append(u"site_logo"_s, siteLogo);
    out.append(u"site_icon"_s, siteIcon);
    out.append(u"facebook"_s, facebook);
    out.append(u"twitter"_s, twitter);
    out.append(u"instagram"_s, instagram);
    out.append(u"linkedin"_s, linkedin);
    out.append(u"youtube"_s, youtube);
    out.append(u"whatsapp"_s, whatsapp);
    out.append(u"recording_video"_s, recordingVideo);
    out.append(u"one_signal_app_id"_s, oneSignalAppId);
    out.append(u"one_signal_auth"_s, oneSignalAuth);
    out.append(u"created_at"_s, createdAt);
    out.append(u"updated_at"_s, updatedAt);
    return out;
}
