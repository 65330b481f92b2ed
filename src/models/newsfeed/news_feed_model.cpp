/*
 * Converts a NewsFeedModel from a JSON object and back into an OrderedJson, using the same six
 * keys both ways.
 */
#include "models/newsfeed/news_feed_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

NewsFeedModel NewsFeedModel::fromJson(const QJsonObject& json)
{
    NewsFeedModel m;
    JsonFields(kRecordName)
        .integer("id"_L1, m.id)
        .text("title"_L1, m.title)
        .text("img"_L1, m.img)
        .text("content"_L1, m.content)
        .text("created_at"_L1, m.createdAt)
        .text("updated_at"_L1, m.updatedAt)
        .read(json);
    return m;
}

OrderedJson NewsFeedModel::toJson() const
{
    // Absent members are written as null, so all six keys appear. JsonReader treats null like a
    // missing key.
    OrderedJson out;
    out.append(u"id"_s, id);
    out.append(u"title"_s, title);
    out.append(u"img"_s, img);
    out.append(u"content"_s, content);
    out.append(u"created_at"_s, createdAt);
    out.append(u"updated_at"_s, updatedAt);
    return out;
}
