#pragma once
#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/search_filter.h"

namespace velarin {

// The tiles of a grid as a list model: one row per tile, read by TileDelegate and
// TileGridView. The caption is the display text and the accessible name of a row; the
// description is its accessible description.
class TileModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        PictureRole,      // QString: the picture's full address
        ColorRole,        // QColor: the card's colour
        BuyLabelRole,     // QString: the buy button's text; empty when the tile has none
        CompactRole,      // bool: a thin divider (level tiles)
        WatchedRole,      // bool: the student has watched it (lecture tiles)
        LinesRole,        // QList<TileModel::Line>: icon-and-text rows (own-purchase tiles)
        ProgressRole,     // QPoint(done, total), or nothing: a progress row (own subjects)
        ProgressTextRole, // QString: the progress row's "done / total", as the screen writes it
    };

    struct Line
    {
        QString icon; // a name of Icons
        QString text;
    };

    struct Entry
    {
        int id = 0;
        QString caption = {};
        QString picture = {};
        QColor color = {};
        QString buyLabel = {};
        bool compact = false;
        QString description = {}; // read aloud; the lecture look shows it under the caption
        bool watched = false;
        QList<Line> lines = {};
        std::optional<QPoint> progress = {};
        QString progressText = {};
    };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(const QList<Entry>& entries);
    // `count` rows whose captions come from `caption` and whose entries are made by `make`
    // the first time a role other than the caption is read (a long list opens at once).
    void setEntries(int count, std::function<QString(int row)> caption,
                    std::function<Entry(int row)> make);
    // Makes every entry again when next read, and has the views paint them again (what an
    // entry shows has changed, the captions have not).
    void remake();
    // The row's entry (made now if it was not yet).
    const Entry& entry(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int m_count = 0;
    std::function<QString(int)> m_caption;
    std::function<Entry(int)> m_make;
    // Made on first read; a pointer a row keeps a long list's reset cheap.
    mutable std::vector<std::unique_ptr<Entry>> m_entries;
};

// Narrows tiles to those whose caption matches a find-as-you-type query (SearchText).
class TileFilter : public SearchFilter
{
    Q_OBJECT
public:
    using SearchFilter::SearchFilter;

protected:
    bool matches(const QModelIndex& row, const QString& query) const override;
};

} // namespace velarin

Q_DECLARE_METATYPE(velarin::TileModel::Line)
