#pragma once
#include "models/ordered_json.h"
#include <QJsonObject>
#include <QString>
#include <optional>

// One quiz (a link to an outside page). No defaults, as for news items.
struct QuizModel
{
    static constexpr const char* kRecordName = "QuizModel";

    std::optional<int> id;
    std::optional<QString> title;
    std::optional<QString> link;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static QuizModel fromJson(const QJsonObject& json);
    OrderedJson toJson() const;
    bool operator==(const QuizModel&) const = default;
};
