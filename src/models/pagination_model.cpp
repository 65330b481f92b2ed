#include "models/pagination_model.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

PaginationModel::PaginationModel(int currentPage, QString firstPageUrl, QString lastPageUrl,
                                 QString nextPageUrl, QString prevPageUrl, QString path, int from,
                                 int to, int total, int perPage, int lastPage)
    : currentPage(currentPage), firstPageUrl(std::move(firstPageUrl)),
      lastPageUrl(std::move(lastPageUrl)), nextPageUrl(std::move(nextPageUrl)),
      prevPageUrl(std::move(prevPageUrl)), path(std::move(path)), from(from), to(to), total(total),
      perPage(perPage), lastPage(lastPage)
{}

OrderedJson PaginationModel::toJson() const
{
    OrderedJson out;
    out.append(u"current_page"_s, currentPage);
    out.append(u"first_page_url"_s, firstPageUrl);
    out.append(u"last_page_url"_s, lastPageUrl);
    out.append(u"next_page_url"_s, nextPageUrl);
    out.append(u"prev_page_url"_s, prevPageUrl);
    out.append(u"path"_s, path);
    out.append(u"from"_s, from);
    out.append(u"to"_s, to);
    out.append(u"total"_s, total);
    out.append(u"per_page"_s, perPage);
    out.append(u"last_page"_s, lastPage);
    return out;
}

NewsFeedWithPaginationModel::NewsFeedWithPaginationModel(QList<NewsFeedModel> data,
                                                         PaginationModel pagination)
    : data(std::move(data)), pagination(std::move(pagination))
{}

OrderedJson NewsFeedWithPaginationModel::toJson() const
{
    OrderedJson out;
    out.append(u"data"_s, data);
    out.append(u"pagination"_s, pagination.toJson());
    return out;
}

QuizWithPaginationModel::QuizWithPaginationModel(QList<QuizModel> data, PaginationModel pagination)
    : data(std::move(data)), pagination(std::move(pagination))
{}

OrderedJson QuizWithPaginationModel::toJson() const
{
    OrderedJson out;
    out.append(u"data"_s, data);
    out.append(u"pagination"_s, pagination.toJson());
    return out;
}
