#pragma once
#include "models/ordered_json.h"
#include <QJsonObject>
#include <QString>
#include <optional>

// One news item. No defaults: a missing key is no value, and views must cope.
struct NewsFeedModel
{
    static constexpr const char* kRecordName = "NewsFeedModel";

    std::optional<int> id;
    std::optional<QString> title;
    std::optional<QString> img;
    std::optional<QString> content; // HTML
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static NewsFeedModel fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    bool operator==(const NewsFeedModel&) const = default;
};
