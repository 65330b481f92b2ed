#pragma once
#include "models/record_fields.h"
#include <QString>
#include <optional>

namespace velarin {

// One quiz (a link to an outside page). No defaults, as for news items.
struct QuizModel : JsonRecord<QuizModel>
{
    static constexpr const char* kRecordName = "QuizModel";

    std::optional<int> id;
    std::optional<QString> title;
    // Test for a value before opening it; a present link may still be an empty text.
    std::optional<QString> link;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Follows the key order of toJson(), which has its own list to keep in step.
    static constexpr auto fields()
    {
        return std::tuple{
            field("id", &QuizModel::id),
            field("title", &QuizModel::title),
            field("link", &QuizModel::link),
            field("created_at", &QuizModel::createdAt),
            field("updated_at", &QuizModel::updatedAt),
        };
    }
    bool operator==(const QuizModel&) const = default;
};

} // namespace velarin
