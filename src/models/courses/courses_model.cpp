#include "models/courses/courses_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

CoursesModel CoursesModel::fromJson(const QJsonObject& json)
{
    const JsonReader in(json, kRecordName);
    CoursesModel m;
    m.id = in.integer("id"_L1);
    m.course = in.text("course"_L1);
    m.name = in.text("name"_L1);
    m.type = in.text("type"_L1);
    m.countryId = in.integer("country_id"_L1);
    m.universityId = in.integer("university_id"_L1);
    m.levelId = in.integer("level_id"_L1);
    m.categoryId = in.integer("category_id"_L1);
    m.courseId = in.integer("course_id"_L1);
    m.price = in.number("price"_L1);
    m.duration = in.integer("duration"_L1);
    m.videoCode = in.text("video_code"_L1);
    m.color = in.text("color"_L1);
    m.img = in.text("img"_L1);
    m.status = in.text("status"_L1);
    m.endDays = in.integer("end_days"_L1);
    m.createdAt = in.text("created_at"_L1);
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
