/*
 * Reads a course or subject record from JSON into a CoursesModel and writes it back with the same
 * keys in the same order. Both functions list every key themselves, so a key changed in one has to
 * be changed in the other. CheckSubscriptionModel uses this type for both of its parts.
 */
#include "models/courses/courses_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

CoursesModel CoursesModel::fromJson(const QJsonObject& json)
{
    CoursesModel m;
    // The key "course" is text in this record, apart from the integer "course_id"; in
    // CheckSubscriptionModel the same key holds a whole record. The price is the one field read
    // with number() instead of integer() or text().
    JsonFields(kRecordName)
        .integer("id"_L1, m.id)
        .text("course"_L1, m.course)
        .text("name"_L1, m.name)
        .text("type"_L1, m.type)
        .integer("country_id"_L1, m.countryId)
        .integer("university_id"_L1, m.universityId)
        .integer("level_id"_L1, m.levelId)
        .integer("category_id"_L1, m.categoryId)
        .integer("course_id"_L1, m.courseId)
        .number("price"_L1, m.price)
        .integer("duration"_L1, m.duration)
        .text("video_code"_L1, m.videoCode)
        .text("color"_L1, m.color)
        .text("img"_L1, m.img)
        .text("status"_L1, m.status)
        .integer("end_days"_L1, m.endDays)
        .text("created_at"_L1, m.createdAt)
        .read(json);
    return m;
}

OrderedJson CoursesModel::toJson() const
{
    OrderedJson out;
    out.append(u"id"_s, id);
    out.append(u"course"_s, course);
    out.append(u"name"_s, name);
    out.append(u"type"_s, type);
    out.append(u"country_id"_s, countryId);
    out.append(u"university_id"_s, universityId);
    out.append(u"level_id"_s, levelId);
    out.append(u"category_id"_s, categoryId);
    out.append(u"course_id"_s, courseId);
    out.append(u"price"_s, price);
    out.append(u"duration"_s, duration);
    out.append(u"video_code"_s, videoCode);
    out.append(u"color"_s, color);
    out.append(u"img"_s, img);
    out.append(u"status"_s, status);
    out.append(u"end_days"_s, endDays);
    out.append(u"created_at"_s, createdAt);
    return out;
}
