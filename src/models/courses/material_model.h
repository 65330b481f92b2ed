#pragma once
#include "models/ordered_json.h"
#include <QJsonObject>
#include <QString>

// One subject the student owns.
struct MaterialModel
{
    static constexpr const char* kRecordName = "MaterialModel";

    int id = 0;
    QString material;
    int materialId = 0;
    int price = 0; // whole numbers only, unlike CoursesModel
    QString color;
    QString img;
    QString status;
    int endDays = 0;
    QString createdAt;

    static MaterialModel fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    bool operator==(const MaterialModel&) const = default;
};
