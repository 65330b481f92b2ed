#pragma once
#include "models/newsfeed/news_feed_model.h"
#include "models/ordered_json.h"
#include "models/quiz/quiz_model.h"
#include <QList>
#include <QString>

// The paging fields of a paged list. Encode-only: the client asks for unpaged lists.
struct PaginationModel
{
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

    PaginationModel() = default;
    PaginationModel(int currentPage, QString firstPageUrl, QString lastPageUrl, QString nextPageUrl,
                    QString prevPageUrl, QString path, int from, int to, int total, int perPage,
                    int lastPage);

    OrderedJson toJson() const;
    bool operator==(const PaginationModel&) const = default;
};

struct NewsFeedWithPaginationModel
{
    QList<NewsFeedModel> data;
    PaginationModel pagination;

    NewsFeedWithPaginationModel() = default;
    NewsFeedWithPaginationModel(QList<NewsFeedModel> data, PaginationModel pagination);

    OrderedJson toJson() const;
    bool operator==(const NewsFeedWithPaginationModel&) const = default;
};

struct QuizWithPaginationModel
{
    QList<QuizModel> data;
    PaginationModel pagination;

    QuizWithPaginationModel() = default;
    QuizWithPaginationModel(QList<QuizModel> data, PaginationModel pagination);

    OrderedJson toJson() const;
    bool operator==(const QuizWithPaginationModel&) const = default;
};
