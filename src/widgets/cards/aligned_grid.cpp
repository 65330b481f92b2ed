/*
 * Builds tiles in steps and places them by hand, without a QLayout. setTiles() makes the first
 * batch, then a deferred call finds the enclosing scroll area; from there scrolling, viewport
 * resizes and showing lead to buildVisible(), which makes the missing tiles and has placeRows()
 * measure again from the first row in view. The row tops that placeRows() records are what
 * buildVisible() searches to turn scroll positions into rows, so they must be current before it
 * runs.
 */
#include "widgets/cards/aligned_grid.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "widgets/cards/window_resize_watch.h"
#include "widgets/style/theme.h"

namespace velarin {

AlignedGrid::AlignedGrid(ColumnRule rule, QWidget* parent)
    : QWidget(parent), m_rule(rule ? std::move(rule) : ColumnRule(Theme::gridColumns)),
      m_window(new WindowResizeWatch(this, [this] { relayout(); }))
{
    // The fixed vertical policy ties the height to sizeHint(), that is to the total placeRows()
    // computes.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_columns = m_rule(window()->width());
}

void AlignedGrid::setColumnRule(ColumnRule rule)
{
    m_rule = std::move(rule);
    relayout();
}

void AlignedGrid::setTiles(int count, TileFactory factory)
{
    clear();
    m_count = count;
    m_factory = std::move(factory);
    m_tiles.resize(count);
    m_columns = qMax(1, m_rule(window()->width()));
    buildRange(0, qMin(count, kFirstBatch));
    placeRows();
    // With 24 tiles or fewer, or none, allBuilt() fires before setTiles() returns, so connect to
    // it beforehand.
    if (m_built >= count) {
        Q_EMIT allBuilt();
        return;
    }
    // clear() raises the generation, so a deferred call left from an earlier setTiles() sees a
    // different number and does not build for the new list.
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation)
            return;
        watchScrollArea();
        if (m_viewport)
            buildVisible();
        else
            buildAll();
    });
}

void AlignedGrid::clear()
{
    ++m_generation;
    for (const auto& t : m_tiles)
        delete t.data();
    m_tiles.clear();
    m_count = 0;
    m_built = 0;
    m_rowHeight = 0;
    m_factory = nullptr;
    placeRows();
}

void AlignedGrid::buildAll()
{
    if (m_built >= m_count)
        return;
    buildRange(0, m_count);
    placeRows();
    Q_EMIT allBuilt();
}

void AlignedGrid::buildVisible()
{
    QWidget* viewport = m_viewport.data();
    if (m_built >= m_count || !viewport)
        return;
    // mapFrom() needs the viewport to be an ancestor, which may have ceased to hold since it was
    // recorded.
    if (!viewport->isAncestorOf(this))
        return;
    // The viewport in this widget's coordinates, and a screenful below it.
    const QRect shown(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    const auto rowAt = [this](int y) {
        // m_rowTop is ascending: the last row starting at or above y.
        const auto it = std::upper_bound(m_rowTop.cbegin(), m_rowTop.cend(), y);
        return int(qMax<qsizetype>(0, it - m_rowTop.cbegin() - 1));
    };
    // With 3 columns, rows of 100 and a viewport 400 high scrolled to 600, the range runs from y
    // 600 to 1399: rows 6 to 13, so tiles 18 to 41.
    const int firstRow = rowAt(qMax(0, shown.top()));
    const int lastRow = rowAt(shown.bottom() + shown.height());
    const int begin = qMin(m_count, firstRow * m_columns);
    const int end = qMin(m_count, (lastRow + 1) * m_columns);
    if (begin >= end)
        return;
    buildRange(begin, end);
    placeRows(begin / m_columns);
    if (m_built >= m_count)
        Q_EMIT allBuilt();
}

void AlignedGrid::buildRange(int begin, int end)
{
    for (int i = begin; i < end; ++i)
        if (!m_tiles[i])
            build(i);
}

void AlignedGrid::build(int index)
{
    QWidget* tile = m_factory(index);
    m_tiles[index] = tile;
    ++m_built;
    tile->setParent(this);
    // setParent() leaves a widget hidden, so a tile joining a visible grid must be shown; before
    // that, showing the grid shows its tiles.
    if (isVisible())
        tile->show();
    // Tab follows the list order even when rows further down were made first.
    for (int i = index - 1; i >= 0; --i) {
        // The nearest made tile before this one is its anchor: if 60 was chained after 23, making
        // 24 later gives 23, 24, 60.
        if (m_tiles[i]) {
            QWidget::setTabOrder(m_tiles[i], tile);
            return;
        }
    }
    for (int i = index + 1; i < m_count; ++i) {
        if (m_tiles[i]) {
            QWidget::setTabOrder(tile, m_tiles[i]);
            return;
        }
    }
}

int AlignedGrid::rowCount() const
{
    // Rounds up, so a part-filled last row counts: 10 tiles in 3 columns make 4 rows.
    return m_columns > 0 ? (m_count + m_columns - 1) / m_columns : 0;
}

int AlignedGrid::columnWidth() const
{
    return qMax(1, width() / qMax(1, m_columns));
}

int AlignedGrid::tileHeight(QWidget* tile) const
{
    const int h =
        tile->hasHeightForWidth() ? tile->heightForWidth(columnWidth()) : tile->sizeHint().height();
    return qBound(tile->minimumHeight(), h, tile->maximumHeight());
}

void AlignedGrid::placeTile(int index, int y, int rowHeight)
{
    QWidget* tile = m_tiles[index];
    const int c = index % m_columns;
    // Both edges come from the full width, so rounding leaves no gap: a width of 100 in 3 columns
    // has edges at 0, 33, 66 and 100.
    const int left = width() * c / m_columns;
    const int right = width() * (c + 1) / m_columns;
    const QRect cell(left, y, right - left, rowHeight);
    // Columns run from the leading side, as the reading direction has it.
    const QRect place = QStyle::visualRect(layoutDirection(), rect(), cell);
    if (tile->geometry() != place)
        tile->setGeometry(place);
}

void AlignedGrid::placeRows(int fromRow)
{
    const int rows = rowCount();
    // Zero means no estimate yet; the first made tile sets it, and it then stays until the width,
    // the column count or the tiles change.
    if (m_rowHeight == 0) {
        for (const auto& t : std::as_const(m_tiles))
            if (t) {
                m_rowHeight = tileHeight(t);
                break;
            }
    }
    fromRow = qBound(0, fromRow, rows);
    m_rowTop.resize(rows + 1);
    // Starting below the first row relies on its recorded top, so the rows above must already be
    // measured for the present columns.
    int y = fromRow == 0 ? 0 : m_rowTop[fromRow];
    for (int r = fromRow; r < rows; ++r) {
        m_rowTop[r] = y;
        const int begin = r * m_columns;
        const int end = qMin(m_count, begin + m_columns);
        int height = 0;
        bool made = false;
        for (int i = begin; i < end; ++i)
            if (QWidget* t = m_tiles[i]) {
                made = true;
                height = qMax(height, tileHeight(t));
            }
        if (!made)
            height = m_rowHeight;
        for (int i = begin; i < end; ++i)
            if (m_tiles[i])
                placeTile(i, y, height);
        y += height;
    }
    // The extra last entry holds the total height, so a position past the end maps to a row index
    // that buildVisible() clamps to the tile count.
    m_rowTop[rows] = y;
    if (y != m_totalHeight) {
        m_totalHeight = y;
        updateGeometry();
    }
}

QSize AlignedGrid::sizeHint() const
{
    return {width(), m_totalHeight};
}

QSize AlignedGrid::minimumSizeHint() const
{
    return {0, m_totalHeight};
}

// With no QLayout on the grid, Qt posts a tile's changed size hint to the grid itself as a
// LayoutRequest.
bool AlignedGrid::event(QEvent* event)
{
    // A tile's size hint changed (a picture arrived, the language changed): measure again.
    if (event->type() == QEvent::LayoutRequest)
        placeRows();
    return QWidget::event(event);
}

void AlignedGrid::relayout()
{
    const int columns = qMax(1, m_rule(window()->width()));
    if (columns == m_columns)
        return;
    m_columns = columns;
    // New columns mean a new tile width, so the old height estimate no longer applies.
    m_rowHeight = 0;
    placeRows();
    QTimer::singleShot(0, this, &AlignedGrid::buildVisible);
}

void AlignedGrid::watchScrollArea()
{
    QAbstractScrollArea* area = nullptr;
    for (QWidget* p = parentWidget(); p && !area; p = p->parentWidget())
        area = qobject_cast<QAbstractScrollArea*>(p);
    // Stopping when the area is the same keeps buildVisible() from being connected to one scroll
    // bar twice.
    if (area == m_scroll)
        return;
    if (m_scrollBar)
        m_scrollBar->disconnect(this);
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_scroll = area;
    m_scrollBar = area ? area->verticalScrollBar() : nullptr;
    m_viewport = area ? area->viewport() : nullptr;
    if (area) {
        connect(m_scrollBar, &QScrollBar::valueChanged, this, &AlignedGrid::buildVisible);
        m_viewport->installEventFilter(this);
    }
}

bool AlignedGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the viewport handles its resize, so building waits for the event
    // loop; returning false lets the event through.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &AlignedGrid::buildVisible);
    return false;
}

void AlignedGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_window->follow();
    // ParentChange reaches only the widget that was moved, so a move of some ancestor into a
    // scroll area is picked up here.
    watchScrollArea();
    relayout();
    QTimer::singleShot(0, this, &AlignedGrid::buildVisible);
}

void AlignedGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        m_window->follow();
        watchScrollArea();
        relayout();
    }
}

void AlignedGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // As a top-level widget the grid's own width is the window width that the column rule reads.
    if (window() == this)
        relayout();
    // Height is ignored because it follows from placeRows(); only a new width can change what the
    // tiles measure.
    if (event->oldSize().width() != width()) {
        m_rowHeight = 0;
        placeRows();
    }
}

} // namespace velarin
