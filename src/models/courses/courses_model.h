#pragma once
#include "models/ordered_json.h"
#include <QJsonObject>
#include <QString>

// One catalogue entry of any list (categories, countries, universities, levels, courses,
// subjects, own courses, lectures); each list fills only some fields.
struct CoursesModel
{
    static constexpr const char* kRecordName = "CoursesModel";

    int id = 0;
    QString course;
    QString name;
    QString type;
    int countryId = 0;
    int universityId = 0;
    int levelId = 0;
    int categoryId = 0;
    int courseId = 0;
    double price = 0; // any JSON number
    int duration = 0;
    QString videoCode;
    QString color;
    QString img;
    QString status;
    int endDays = 0;
    QString createdAt;

    static CoursesModel fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    bool operator==(const CoursesModel&) const = default;
};
