#pragma once
#include "models/record_fields.h"
#include <QString>
#include <optional>

namespace velarin {

// One news item. No defaults: a missing key is no value, and views must cope.
struct NewsFeedModel : JsonRecord<NewsFeedModel>
{
    static constexpr const char* kRecordName = "NewsFeedModel";

    // An optional keeps an id of 0 apart from no id at all; check it before reading the value.
    std::optional<int> id;
    std::optional<QString> title;
    std::optional<QString> img;
    std::optional<QString> content; // HTML
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static constexpr auto fields()
    {
        return std::tuple{
            field("id", &NewsFeedModel::id),
            field("title", &NewsFeedModel::title),
            field("img", &NewsFeedModel::img),
            field("content", &NewsFeedModel::content),
            field("created_at", &NewsFeedModel::createdAt),
            field("updated_at", &NewsFeedModel::updatedAt),
        };
    }
    // Two absent values are equal, but an absent title differs from an empty one.
    bool operator==(const NewsFeedModel&) const = default;
};

} // namespace velarin
