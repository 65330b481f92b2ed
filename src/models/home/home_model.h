#pragma once
#include "models/home/info_model.h"
#include "models/record_fields.h"
#include <QStringList>
#include <optional>

namespace velarin {

// "data" of the home call. A missing slider is no list, not an empty one.
struct HomeModel : JsonRecord<HomeModel>
{
    static constexpr const char* kRecordName = "HomeModel";

    std::optional<QStringList> slider;
    std::optional<InfoModel> info;

    static constexpr auto fields()
    {
        return std::tuple{
            field("slider", &HomeModel::slider),
            field("info", &HomeModel::info),
        };
    }
    bool operator==(const HomeModel&) const = default;
};

} // namespace velarin
