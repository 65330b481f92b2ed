/*
 * Places tiles in a QGridLayout whose column count comes from the window's width, and makes a long
 * list piece by piece. setTiles makes a first batch, then queues a step that makes the tiles near
 * the viewport of an enclosing scroll area or, without one, all the rest. Scrolling, resizing and
 * showing lead back to buildVisible. A null entry in m_tiles marks a tile not made yet, and
 * m_built counts the made ones, which decides when allBuilt is emitted.
 */
#include "widgets/aligned_grid.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGridLayout>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "widgets/theme.h"

AlignedGrid::AlignedGrid(ColumnRule rule, QWidget* parent)
    : QWidget(parent), m_rule(rule ? std::move(rule) : ColumnRule(Theme::gridColumns)),
      m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    // The height follows the size hint, so spare vertical space does not stretch the rows.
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
    for (int c = 0; c < m_columns; ++c)
        m_grid->setColumnStretch(c, 1);
    buildRange(0, qMin(count, kFirstBatch));
    updateRowHeights();
    // A count of 0 also ends here, so an empty list reports allBuilt at once.
    if (m_built >= count) {
        Q_EMIT allBuilt();
        return;
    }
    // clear() raises m_generation, so a step queued for an earlier list sees a different number
    // and does not build into the new one.
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation)
            return;
        watchScrollArea();
        if (m_scroll)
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
    for (int r = 0; r < m_rowMinimum.size(); ++r)
        setRowMinimum(r, 0);
    m_count = 0;
    m_built = 0;
    m_rowHeight = 0;
    m_factory = nullptr;
}

void AlignedGrid::buildAll()
{
    if (m_built >= m_count)
        return;
    buildRange(0, m_count);
    updateRowHeights();
    Q_EMIT allBuilt();
}

void AlignedGrid::buildVisible()
{
    if (m_built >= m_count || !m_scroll)
        return;
    QWidget* viewport = m_scroll->viewport();
    if (!viewport->isAncestorOf(this))
        return;
    // Brings m_rowHeight up to date first, since the row numbers below are divided by it.
    updateRowHeights();
    const int rowHeight = qMax(1, m_rowHeight);
    // The viewport in this widget's coordinates, and a screenful below it.
    const QRect shown(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    // With rows 100 high, 4 columns and a viewport 400 high scrolled to 600, shown runs from 600
    // to 999: firstRow is 6, lastRow is (999 + 400) / 100 = 13, and tiles 24 to 55 get made. A
    // negative top, when the grid starts below the viewport's edge, counts as row 0.
    const int firstRow = qMax(0, shown.top() / rowHeight);
    const int lastRow = (shown.bottom() + shown.height()) / rowHeight;
    const int begin = qMin(m_count, firstRow * m_columns);
    const int end = qMin(m_count, (lastRow + 1) * m_columns);
    if (begin >= end)
        return;
    buildRange(begin, end);
    updateRowHeights();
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
    m_grid->addWidget(tile, index / m_columns, index % m_columns);
    // Tab follows the list order even when rows further down were made first.
    for (int i = index - 1; i >= 0; --i) {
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

// Rows without a made tile keep the place of a made row, so the scroll range is right.
void AlignedGrid::updateRowHeights()
{
    // With every tile made, or none, there is no gap to hold open, so the layout sizes the rows
    // from their contents alone.
    if (m_built == 0 || m_built >= m_count) {
        for (int r = 0; r < m_rowMinimum.size(); ++r)
            setRowMinimum(r, 0);
        return;
    }
    int height = 0;
    // The first made tile that reports a height stands for all unmade rows. The largest of its
    // three measures is taken, as a tile not yet shown has no useful height().
    for (int i = 0; i < m_count && height == 0; ++i) {
        if (QWidget* t = m_tiles[i]) {
            const int w = qMax(1, width() / m_columns);
            height = t->hasHeightForWidth() ? t->heightForWidth(w) : 0;
            height = std::max({height, t->isVisible() ? t->height() : 0, t->sizeHint().height()});
        }
    }
    m_rowHeight = height;
    // Rounds up: 10 tiles in 4 columns give (10 + 3) / 4 = 3 rows.
    const int rows = (m_count + m_columns - 1) / m_columns;
    for (int r = 0; r < rows; ++r) {
        bool made = false;
        for (int c = 0; c < m_columns && !made; ++c) {
            const int i = r * m_columns + c;
            made = i < m_count && m_tiles[i];
        }
        setRowMinimum(r, made ? 0 : m_rowHeight);
    }
    // Rows past the end remain from a layout with fewer columns; a minimum left on them would add
    // empty space at the bottom.
    for (int r = rows; r < m_rowMinimum.size(); ++r)
        setRowMinimum(r, 0);
}

// Setting a row's minimum invalidates the whole layout: only when it changes.
void AlignedGrid::setRowMinimum(int row, int height)
{
    if (row >= m_rowMinimum.size())
        m_rowMinimum.resize(row + 1, 0);
    if (m_rowMinimum[row] == height)
        return;
    m_rowMinimum[row] = height;
    m_grid->setRowMinimumHeight(row, height);
}

void AlignedGrid::relayout()
{
    const int columns = qMax(1, m_rule(window()->width()));
    if (columns == m_columns)
        return;
    // Tiles leave the layout but stay children of the grid, so they are placed again below without
    // being made anew.
    for (const auto& t : m_tiles)
        if (t)
            m_grid->removeWidget(t);
    // Going from 4 columns to 2, columns 2 and 3 drop to stretch 0; otherwise they would still
    // take half of the width.
    for (int c = 0; c < qMax(columns, m_columns); ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    m_columns = columns;
    for (int i = 0; i < m_count; ++i)
        if (m_tiles[i])
            m_grid->addWidget(m_tiles[i], i / columns, i % columns);
    updateRowHeights();
    // Queued so that the new arrangement can settle before the visible rows are worked out; fewer
    // or more columns may bring unmade tiles into view.
    QTimer::singleShot(0, this, &AlignedGrid::buildVisible);
}

void AlignedGrid::watchWindow()
{
    // The top-level window changes when the grid or one of its ancestors is moved to another
    // parent, so the filter has to move along.
    QWidget* w = window();
    if (w == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = w;
    // A grid that is its own window gets its width changes in resizeEvent instead.
    if (w != this)
        w->installEventFilter(this);
}

void AlignedGrid::watchScrollArea()
{
    QAbstractScrollArea* area = nullptr;
    for (QWidget* p = parentWidget(); p && !area; p = p->parentWidget())
        area = qobject_cast<QAbstractScrollArea*>(p);
    if (area == m_scroll)
        return;
    // Lets go of the former area, so that its scrolling and resizing no longer trigger builds
    // here.
    if (m_scroll) {
        m_scroll->verticalScrollBar()->disconnect(this);
        m_scroll->viewport()->removeEventFilter(this);
    }
    m_scroll = area;
    if (area) {
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &AlignedGrid::buildVisible);
        area->viewport()->installEventFilter(this);
    }
}

bool AlignedGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::Resize)
        relayout();
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &AlignedGrid::buildVisible);
    // Only observes: the event goes on to the watched widget.
    return false;
}

void AlignedGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchWindow();
    watchScrollArea();
    relayout();
    QTimer::singleShot(0, this, &AlignedGrid::buildVisible);
}

void AlignedGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        watchWindow();
        watchScrollArea();
        relayout();
    }
}

void AlignedGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (window() == this)
        relayout();
}
