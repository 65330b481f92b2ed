#pragma once
#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

// The catalogue tiles as a list model: one row per tile, read by TileDelegate and
// TileGridView. The caption is the display text and the accessible name of a row.
class TileModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        PictureRole,  // QString: the picture's full address
        ColorRole,    // QColor: the card's colour
        BuyLabelRole, // QString: the buy button's text; empty when the tile has none
        CompactRole,  // bool: a thin divider (level tiles)
    };

    struct Entry
    {
        int id = 0;
        QString caption = {};
        QString picture = {};
        QColor color = {};
        QString buyLabel = {};
        bool compact = false;
    };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<Entry> entries);
    const QList<Entry>& entries() const { return m_entries; }
    // The row of the tile with that id; -1 for none.
    int rowOf(int id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Entry> m_entries;
};

// Narrows tiles to those whose caption matches a find-as-you-type query (SearchText).
class TileFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setQuery(const QString& query);
    const QString& query() const { return m_query; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_query;
};
