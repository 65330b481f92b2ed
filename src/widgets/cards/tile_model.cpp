/*
 * Serves tile data from two functions, one giving a row's caption and one making its full entry.
 * Captions are asked for directly, while the other roles go through entry(), which makes the entry
 * on first use and keeps it. setEntries() replaces the functions and the kept entries together;
 * remake() drops just the entries.
 */
#include "widgets/cards/tile_model.h"

#include "core/search_text.h"

namespace velarin {

void TileModel::setEntries(const QList<Entry>& entries)
{
    // Both lambdas hold their own QList, which shares its data, so the caller's list may go away.
    setEntries(
        int(entries.size()), [entries](int row) { return entries.at(row).caption; },
        [entries](int row) { return entries.at(row); });
}

void TileModel::setEntries(int count, std::function<QString(int)> caption,
                           std::function<Entry(int)> make)
{
    beginResetModel();
    m_count = count;
    m_caption = std::move(caption);
    m_make = std::move(make);
    m_entries = std::vector<std::unique_ptr<Entry>>(count);
    endResetModel();
}

void TileModel::remake()
{
    if (m_count == 0)
        return;
    // References returned by entry() end here, as they do in setEntries(). The rows stay the same,
    // so dataChanged is enough and views keep their place.
    m_entries = std::vector<std::unique_ptr<Entry>>(m_count);
    Q_EMIT dataChanged(index(0), index(m_count - 1));
}

const TileModel::Entry& TileModel::entry(int row) const
{
    // The row is not checked: it must be from 0 to m_count - 1.
    std::unique_ptr<Entry>& slot = m_entries[row];
    if (!slot)
        slot = std::make_unique<Entry>(m_make(row));
    return *slot;
}

int TileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant TileModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Answered before entry() is called, so reading every caption, as the grid's measuring and
    // TileFilter do, makes no entries.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_caption(index.row());
    const Entry& e = entry(index.row());
    switch (role) {
    case Qt::AccessibleDescriptionRole:
        return e.description;
    case WatchedRole:
        return e.watched;
    case LinesRole:
        return QVariant::fromValue(e.lines);
    case ProgressRole:
        // An invalid QVariant means no progress row, which differs from a progress of 0 out of 0.
        return e.progress ? QVariant(*e.progress) : QVariant();
    case ProgressTextRole:
        return e.progressText;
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
    names.insert(WatchedRole, "watched");
    names.insert(LinesRole, "lines");
    names.insert(ProgressRole, "progress");
    names.insert(ProgressTextRole, "progressText");
    return names;
}

bool TileFilter::matches(const QModelIndex& row, const QString& query) const
{
    return SearchText::matches(row.data(Qt::DisplayRole).toString(), query);
}

} // namespace velarin
