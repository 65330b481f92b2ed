/*
 * Describes an owned subject as plain values, with a table in fields() that ties them to their
 * JSON names.
 */
#pragma once
#include "models/record_fields.h"
#include <QString>

namespace velarin {

// One subject the student owns.
struct MaterialModel : JsonRecord<MaterialModel>
{
    static constexpr const char* kRecordName = "MaterialModel";

    int id = 0;
    QString material;
    // Comes from its own key, apart from "id", so the two numbers must not be swapped when
    // subjects are matched.
    int materialId = 0;
    int price = 0; // whole numbers only, unlike CatalogueEntry
    QString color;
    QString img;
    QString status;
    int endDays = 0;
    QString createdAt;

    // Needs no instance: the pairs hold pointers to members, not values, so one table serves all
    // records.
    static constexpr auto fields()
    {
        return std::tuple{
            field("id", &MaterialModel::id),
            field("material", &MaterialModel::material),
            field("material_id", &MaterialModel::materialId),
            field("price", &MaterialModel::price),
            field("color", &MaterialModel::color),
            field("img", &MaterialModel::img),
            field("status", &MaterialModel::status),
            field("end_days", &MaterialModel::endDays),
            field("created_at", &MaterialModel::createdAt),
        };
    }
    bool operator==(const MaterialModel&) const = default;
};

} // namespace velarin
