#include "core/search_filter.h"

namespace velarin {

void SearchFilter::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    invalidateRowsFilter();
}

bool SearchFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_query.trimmed().isEmpty())
        return true;
    return matches(sourceModel()->index(sourceRow, 0, sourceParent), m_query);
}

} // namespace velarin
