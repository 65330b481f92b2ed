/*
 * Converts a QuizModel from a JSON object and back into an OrderedJson, using the same five keys
 * both ways.
 */
#include "models/quiz/quiz_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

QuizModel QuizModel::fromJson(const QJsonObject& json)
{
    QuizModel m;
    JsonFields(kRecordName)
        .integer("id"_L1, m.id)
        .text("title"_L1, m.title)
        .text("link"_L1, m.link)
        .text("created_at"_L1, m.createdAt)
        .text("updated_at"_L1, m.updatedAt)
        .read(json);
    return m;
}

OrderedJson QuizModel::toJson() const
{
    // Each member is an optional, and append() writes an empty one as null rather than leaving its
    // key out.
    OrderedJson out;
    out.append(u"id"_s, id);
    out.append(u"title"_s, title);
    out.append(u"link"_s, link);
    out.append(u"created_at"_s, createdAt);
    out.append(u"updated_at"_s, updatedAt);
    return out;
}
