/*
 * Converts a MaterialModel from a JSON object and back into an OrderedJson, with the same nine
 * keys in the same order both ways.
 */
#include "models/courses/material_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

MaterialModel MaterialModel::fromJson(const QJsonObject& json)
{
    // Starts from the member initialisers, so a member that is not written stays 0 or an empty
    // text.
    MaterialModel m;
    JsonFields(kRecordName)
        .integer("id"_L1, m.id)
        .text("material"_L1, m.material)
        .integer("material_id"_L1, m.materialId)
        .integer("price"_L1, m.price)
        .text("color"_L1, m.color)
        .text("img"_L1, m.img)
        .text("status"_L1, m.status)
        .integer("end_days"_L1, m.endDays)
        .text("created_at"_L1, m.createdAt)
        .read(json);
    return m;
}

OrderedJson MaterialModel::toJson() const
{
    // OrderedJson writes keys in the order they are appended, so moving a line changes the output
    // text.
    OrderedJson out;
    out.append(u"id"_s, id);
    out.append(u"material"_s, material);
    out.append(u"material_id"_s, materialId);
    out.append(u"price"_s, price);
    out.append(u"color"_s, color);
    out.append(u"img"_s, img);
    out.append(u"status"_s, status);
    out.append(u"end_days"_s, endDays);
    out.append(u"created_at"_s, createdAt);
    return out;
}
