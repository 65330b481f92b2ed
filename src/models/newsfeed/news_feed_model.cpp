#include "models/newsfeed/news_feed_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

NewsFeedModel NewsFeedModel::fromJson(const QJsonObject& json)
{
    const JsonReader in(json, kRecordName);
    NewsFeedModel m;
    m.id = in.optionalInteger("id"_L1);
    m.title = in.optionalText("title"_L1);
    m.img = in.optionalText("img"_L1);
    m.content = in.optionalText("content"_L1);
    m.createdAt = in.optionalText("created_at"_L1);
    m.updatedAt = in.optionalText("updated_at"_L1);
    return m;
}

OrderedJson NewsFeedModel::toJson() const
{
    OrderedJson out;
    out.append(u"id"_s, id);
    out.append(u"title"_s, title);
    out.append(u"img"_s, img);
    out.append(u"content"_s, content);
    out.append(u"created_at"_s, createdAt);
    out.append(u"updated_at"_s, updatedAt);
    return out;
}
