/*
 * Builds a PaginationModel from its eleven values, moving the texts into place.
 */
#include "models/pagination_model.h"

#include <utility>

// The last five parameters are all ints, so swapping two in a call still compiles. Inside the
// parentheses each name means the parameter, not the member.
PaginationModel::PaginationModel(int currentPage, QString firstPageUrl, QString lastPageUrl,
                                 QString nextPageUrl, QString prevPageUrl, QString path, int from,
                                 int to, int total, int perPage, int lastPage)
    : currentPage(currentPage), firstPageUrl(std::move(firstPageUrl)),
      lastPageUrl(std::move(lastPageUrl)), nextPageUrl(std::move(nextPageUrl)),
      prevPageUrl(std::move(prevPageUrl)), path(std::move(path)), from(from), to(to), total(total),
      perPage(perPage), lastPage(lastPage)
{}
