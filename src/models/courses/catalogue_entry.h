/*
 * Gives differently shaped catalogue lists one common record, with a table that ties its members
 * to their JSON names. Members a list leaves out keep their defaults, so the reader has to know
 * which list an entry came from.
 */
#pragma once
#include "models/record_fields.h"
#include <QString>

namespace velarin {

// One catalogue entry of any list (categories, countries, universities, levels, courses,
// subjects, own courses, lectures); each list fills only some fields.
struct CatalogueEntry : JsonRecord<CatalogueEntry>
{
    static constexpr const char* kRecordName = "CatalogueEntry";

    // A plain int, like the other ids below: 0 set on purpose and 0 left by default look the same.
    int id = 0;
    QString course;
    QString name;
    QString type;
    int countryId = 0;
    int universityId = 0;
    int levelId = 0;
    int categoryId = 0;
    int courseId = 0;
    // A double keeps a price such as 49.5, which an int would cut to 49.
    double price = 0; // any JSON number
    int duration = 0;
    QString videoCode;
    QString color;
    QString img;
    QString status;
    int endDays = 0;
    QString createdAt;

    static constexpr auto fields()
    {
        return std::tuple{
            field("id", &CatalogueEntry::id),
            field("course", &CatalogueEntry::course),
            field("name", &CatalogueEntry::name),
            field("type", &CatalogueEntry::type),
            field("country_id", &CatalogueEntry::countryId),
            field("university_id", &CatalogueEntry::universityId),
            field("level_id", &CatalogueEntry::levelId),
            field("category_id", &CatalogueEntry::categoryId),
            field("course_id", &CatalogueEntry::courseId),
            field("price", &CatalogueEntry::price),
            field("duration", &CatalogueEntry::duration),
            field("video_code", &CatalogueEntry::videoCode),
            field("color", &CatalogueEntry::color),
            field("img", &CatalogueEntry::img),
            field("status", &CatalogueEntry::status),
            field("end_days", &CatalogueEntry::endDays),
            field("created_at", &CatalogueEntry::createdAt),
        };
    }
    // The price is compared exactly, with no tolerance: 0.1 + 0.2 and 0.3 count as different.
    bool operator==(const CatalogueEntry&) const = default;
};

} // namespace velarin
