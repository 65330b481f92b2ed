/*
 * Holds one page of records with its paging fields and encodes both through JsonRecord::toJson().
 * The page's table puts the items before the paging object, and each item is written by its own
 * toJson(). Neither type has the kRecordName that decodeRecord() reads, so calling fromJson() on
 * them does not compile.
 */
#pragma once
#include "models/newsfeed/news_feed_model.h"
#include "models/quiz/quiz_model.h"
#include "models/record_fields.h"
#include <QList>
#include <QString>
#include <utility>

namespace velarin {

// The paging fields of a paged list. Encode-only: the client asks for unpaged lists.
struct PaginationModel : JsonRecord<PaginationModel>
{
    // These members are not optional, so an unset one is written as 0 or an empty text, not as
    // null.
    int currentPage = 0;
    QString firstPageUrl;
    QString lastPageUrl;
    QString nextPageUrl;
    QString prevPageUrl;
    QString path;
    int from = 0;
    int to = 0;
    int total = 0;
    int perPage = 0;
    int lastPage = 0;

    // The order of this table is the order of the written keys; a member not listed here is
    // compared but not encoded.
    static constexpr auto fields()
    {
        return std::tuple{
            field("current_page", &PaginationModel::currentPage),
            field("first_page_url", &PaginationModel::firstPageUrl),
            field("last_page_url", &PaginationModel::lastPageUrl),
            field("next_page_url", &PaginationModel::nextPageUrl),
            field("prev_page_url", &PaginationModel::prevPageUrl),
            field("path", &PaginationModel::path),
            field("from", &PaginationModel::from),
            field("to", &PaginationModel::to),
            field("total", &PaginationModel::total),
            field("per_page", &PaginationModel::perPage),
            field("last_page", &PaginationModel::lastPage),
        };
    }
    bool operator==(const PaginationModel&) const = default;
};

// One page of a paged list: its items, then the paging fields.
template <class Item> struct WithPaginationModel : JsonRecord<WithPaginationModel<Item>>
{
    QList<Item> data;
    PaginationModel pagination;

    WithPaginationModel() = default;
    WithPaginationModel(QList<Item> items, PaginationModel paging)
        : data(std::move(items)), pagination(std::move(paging))
    {}

    static constexpr auto fields()
    {
        return std::tuple{
            field("data", &WithPaginationModel::data),
            field("pagination", &WithPaginationModel::pagination),
        };
    }
    // Also compares the JsonRecord base, which therefore needs its own operator==, as Item does.
    bool operator==(const WithPaginationModel&) const = default;
};

using NewsFeedWithPaginationModel = WithPaginationModel<NewsFeedModel>;
using QuizWithPaginationModel = WithPaginationModel<QuizModel>;

} // namespace velarin
