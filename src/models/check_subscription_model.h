#pragma once
#include "models/courses/courses_model.h"
#include "models/ordered_json.h"
#include <QJsonObject>
#include <optional>

// One ended subscription: a course, a subject, or (oddly) neither.
struct CheckSubscriptionModel
{
    static constexpr const char* kRecordName = "CheckSubscriptionModel";

    std::optional<CoursesModel> course;
    std::optional<CoursesModel> material;

    static CheckSubscriptionModel fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    bool operator==(const CheckSubscriptionModel&) const = default;
};
