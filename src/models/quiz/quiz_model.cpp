#include "models/quiz/quiz_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

QuizModel QuizModel::fromJson(const QJsonObject& json)
{
    const JsonReader in(json, kRecordName);
    QuizModel m;
    m.id = in.optionalInteger("id"_L1);
    m.title = in.optionalText("title"_L1);
    m.link = in.optionalText("link"_L1);
    m.createdAt = in.optionalText("created_at"_L1);
    m.updatedAt = in.optionalText("updated_at"_L1);
    return m;
}

OrderedJson QuizModel::toJson() const
{
    OrderedJson out;
    out.append(u"id"_s, id);
    out.append(u"title"_s, title);
    out.append(u"link"_s, link);
    out.append(u"created_at"_s, createdAt);
    out.append(u"updated_at"_s, updatedAt);
    return out;
}
