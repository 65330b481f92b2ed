/*
 * Describes one record as plain members plus a compile-time table that pairs JSON keys with
 * pointers to those members. The struct passes itself to its JsonRecord base, which is how the
 * base can name its members, so no decoding code is written here.
 */
#pragma once
#include "models/record_fields.h"
#include <QString>

// One catalogue entry of any list (categories, countries, universities, levels, courses,
// subjects, own courses, lectures); each list fills only some fields.
struct CoursesModel : JsonRecord<CoursesModel>
{
    static constexpr const char* kRecordName = "CoursesModel";

    // Without the initialiser a fresh record would hold an indeterminate int. An id of 0 can
    // therefore mean that nothing was read.
    int id = 0;
    QString course;
    QString name;
    QString type;
    int countryId = 0;
    int universityId = 0;
    int levelId = 0;
    int categoryId = 0;
    int courseId = 0;
    // Holds fractions such as 49.5, which JsonReader::toInteger would refuse for an int member.
    double price = 0; // any JSON number
    int duration = 0;
    QString videoCode;
    QString color;
    QString img;
    QString status;
    int endDays = 0;
    QString createdAt;

    // This table is the only link between the two spellings, e.g. "country_id" and countryId. A
    // new member needs an entry here as well as its declaration.
    static constexpr auto fields()
    {
        return std::tuple{
            field("id", &CoursesModel::id),
            field("course", &CoursesModel::course),
            field("name", &CoursesModel::name),
            field("type", &CoursesModel::type),
            field("country_id", &CoursesModel::countryId),
            field("university_id", &CoursesModel::universityId),
            field("level_id", &CoursesModel::levelId),
            field("category_id", &CoursesModel::categoryId),
            field("course_id", &CoursesModel::courseId),
            field("price", &CoursesModel::price),
            field("duration", &CoursesModel::duration),
            field("video_code", &CoursesModel::videoCode),
            field("color", &CoursesModel::color),
            field("img", &CoursesModel::img),
            field("status", &CoursesModel::status),
            field("end_days", &CoursesModel::endDays),
            field("created_at", &CoursesModel::createdAt),
        };
    }
    // Compares every member, price by exact double equality.
    bool operator==(const CoursesModel&) const = default;
};
