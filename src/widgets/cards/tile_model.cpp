#include "widgets/cards/tile_model.h"

#include "core/search_text.h"

void TileModel::setEntries(QList<Entry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int TileModel::rowOf(int id) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).id == id)
            return i;
    return -1;
}

int TileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant TileModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& e = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return e.caption;
    case IdRole:
        return e.id;
    case PictureRole:
        return e.picture;
    case ColorRole:
        return e.color;
    case BuyLabelRole:
        return e.buyLabel;
    case CompactRole:
        return e.compact;
    default:
        return {};
    }
}

QHash<int, QByteArray> TileModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "id");
    names.insert(PictureRole, "picture");
    names.insert(ColorRole, "color");
    names.insert(BuyLabelRole, "buyLabel");
    names.insert(CompactRole, "compact");
    return names;
}

void TileFilter::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    invalidateRowsFilter();
}

bool TileFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_query.trimmed().isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return SearchText::matches(index.data(Qt::DisplayRole).toString(), m_query);
}
