#pragma once
#include "models/home/info_model.h"
#include "models/ordered_json.h"
#include <QJsonObject>
#include <QStringList>
#include <optional>

// "data" of the home call. A missing slider is no list, not an empty one.
struct HomeModel
{
    static constexpr const char* kRecordName = "HomeModel";

    std::optional<QStringList> slider;
    std::optional<InfoModel> info;

    static HomeModel fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    bool operator==(const HomeModel&) const = default;
};
