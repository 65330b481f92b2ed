/*
 * Converts an InfoModel from a JSON object and back into an OrderedJson. Both methods spell out
 * the same twenty keys in the same order, one integer and nineteen texts, so a key added or
 * renamed in one has to be changed in the other too. Otherwise a record would not survive being
 * written and read again.
 */
#include "models/home/info_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

InfoModel InfoModel::fromJson(const QJsonObject& json)
{
    // The record begins with id 0 and empty texts, which is what a caller sees for a member that
    // is not written.
    InfoModel m;
    JsonFields(kRecordName)
        .integer("id"_L1, m.id)
        .text("site_name"_L1, m.siteName)
        .text("site_description"_L1, m.siteDescription)
        .text("end_year"_L1, m.endYear)
        .text("phone"_L1, m.phone)
        .text("email"_L1, m.email)
        .text("address"_L1, m.address)
        .text("site_logo"_L1, m.siteLogo)
        .text("site_icon"_L1, m.siteIcon)
        .text("facebook"_L1, m.facebook)
        .text("twitter"_L1, m.twitter)
        .text("instagram"_L1, m.instagram)
        .text("linkedin"_L1, m.linkedin)
        .text("youtube"_L1, m.youtube)
        .text("whatsapp"_L1, m.whatsapp)
        .text("recording_video"_L1, m.recordingVideo)
        .text("one_signal_app_id"_L1, m.oneSignalAppId)
        .text("one_signal_auth"_L1, m.oneSignalAuth)
        .text("created_at"_L1, m.createdAt)
        .text("updated_at"_L1, m.updatedAt)
        .read(json);
    return m;
}

OrderedJson InfoModel::toJson() const
{
    // The members are plain values, not optionals, so none is written as null: a default record
    // gives "id":0 and nineteen empty texts.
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
