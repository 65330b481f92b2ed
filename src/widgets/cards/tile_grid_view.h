#pragma once
#include <QAccessible>
#include <QHash>
#include <QListView>
#include <functional>

#include "widgets/cards/tile_delegate.h"

namespace velarin {

class ImageCache;
class PullToRefresh;
class WindowResizeWatch;

// A grid of painted tiles (TileModel rows, TileDelegate's look) in rows of equal columns,
// scrolled by the pixel, with the desktop's pull-to-refresh (PullToRefresh). The column count
// follows the WINDOW width through a rule: Theme::gridColumns (2/3/4) by default,
// Theme::listColumns (1/2/3) for levels. Columns run from the leading side (mirrored right to
// left); every tile has the same size, so only the tiles showing are ever painted.
//
// Keyboard: the arrows move between tiles in reading order (mirrored right to left), Home/End
// and Page Up/Down jump, Enter or Space opens the current tile, Ctrl+Enter presses its buy
// button. On the accessibility bus each tile is an item named by its caption whose default
// action opens it, with its buy button as a named, pressable child.
class TileGridView : public QListView
{
    Q_OBJECT
public:
    using ColumnRule = std::function<int(int windowWidth)>;

    explicit TileGridView(ImageCache& pictures, ColumnRule rule = {}, QWidget* parent = nullptr);
    ~TileGridView() override;

    void setModel(QAbstractItemModel* model) override;
    void setColumnRule(ColumnRule rule);
    // As tall as its rows, scrolling with the page around it instead of by itself (a short
    // list among other content); no pull-to-refresh of its own.
    void setFitsRows(bool fits);
    int columns() const { return m_columns; }
    int count() const { return model() ? model()->rowCount() : 0; }
    TileDelegate* tileDelegate() const { return m_delegate; }
    PullToRefresh* pullToRefresh() const { return m_pull; }

    // The id of the tile at that row of the model shown; 0 for none.
    int idAt(int row) const;
    // The row of the tile with that id in the model shown; -1 when it does not show.
    int rowOf(int id) const;
    // Open the tile, press its buy button (when it has one). Return whether it happened.
    bool openRow(int row);
    bool buyRow(int row);

    // The accessible items of the tiles (made on demand by the accessibility bridge).
    QAccessible::Id accessibleItem(int row);
    void forgetAccessibleItems();

Q_SIGNALS:
    void tileOpened(int id);
    void buyPressed(int id);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    // Cell size from the columns and the viewport's width.
    void updateCells();
    // The captions that decide the row height are read again at the next updateCells().
    void captionsChanged();

    ColumnRule m_rule;
    TileDelegate* m_delegate;
    PullToRefresh* m_pull;
    WindowResizeWatch* m_window;
    int m_columns = 1;
    // The longest captions shown, kept from the last read of the model: updateCells() runs
    // on every resize and show, and reading thousands of rows each time costs a frame.
    QStringList m_longest;
    bool m_captionsRead = false;
    // m_height is for this width (0: not measured yet) and look.
    int m_heightWidth = 0;
    TileDelegate::Look m_heightLook = TileDelegate::Look::Catalogue;
    int m_height = 0;
    bool m_updating = false;
    bool m_fitsRows = false;
    bool m_releaseOnBuy = false;
    QHash<int, QAccessible::Id> m_items; // by row
};

} // namespace velarin
