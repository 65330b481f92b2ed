/*
 * Pairs two optional catalogue entries with their JSON names, so that an absent entry stays
 * distinct from one whose values are all defaults.
 */
#pragma once
#include "models/courses/catalogue_entry.h"
#include "models/record_fields.h"
#include <optional>

namespace velarin {

// One ended subscription: a course, a subject, or (oddly) neither.
struct CheckSubscriptionModel : JsonRecord<CheckSubscriptionModel>
{
    static constexpr const char* kRecordName = "CheckSubscriptionModel";

    std::optional<CatalogueEntry> course;
    std::optional<CatalogueEntry> material;

    static constexpr auto fields()
    {
        return std::tuple{
            field("course", &CheckSubscriptionModel::course),
            field("material", &CheckSubscriptionModel::material),
        };
    }
    // Two empty optionals are equal; an empty one never equals a filled one.
    bool operator==(const CheckSubscriptionModel&) const = default;
};

} // namespace velarin
