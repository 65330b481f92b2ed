#include "widgets/aligned_grid.h"

#include <QEvent>
#include <QGridLayout>
#include <QTimer>

#include "widgets/theme.h"

AlignedGrid::AlignedGrid(ColumnRule rule, QWidget* parent)
    : QWidget(parent), m_rule(rule ? std::move(rule) : ColumnRule(Theme::gridColumns)),
      m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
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
    const quint64 generation = ++m_generation;
    buildUpTo(qMin(count, kFirstBatch));
    if (builtCount() < count) {
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation)
                buildAll();
        });
    } else {
        Q_EMIT allBuilt();
    }
}

void AlignedGrid::clear()
{
    ++m_generation;
    for (const auto& t : m_tiles)
        delete t.data();
    m_tiles.clear();
    m_count = 0;
    m_factory = nullptr;
}

void AlignedGrid::buildAll()
{
    if (builtCount() >= m_count)
        return;
    buildUpTo(m_count);
    Q_EMIT allBuilt();
}

void AlignedGrid::buildUpTo(int end)
{
    m_columns = qMax(1, m_rule(window()->width()));
    for (int i = builtCount(); i < end; ++i) {
        QWidget* tile = m_factory(i);
        m_tiles << tile;
        m_grid->addWidget(tile, i / m_columns, i % m_columns);
    }
    for (int c = 0; c < m_columns; ++c)
        m_grid->setColumnStretch(c, 1);
}

void AlignedGrid::relayout()
{
    const int columns = qMax(1, m_rule(window()->width()));
    if (columns == m_columns)
        return;
    for (const auto& t : m_tiles)
        m_grid->removeWidget(t);
    for (int c = 0; c < qMax(columns, m_columns); ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    m_columns = columns;
    for (int i = 0; i < builtCount(); ++i)
        m_grid->addWidget(m_tiles[i], i / columns, i % columns);
}

void AlignedGrid::watchWindow()
{
    QWidget* w = window();
    if (w == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = w;
    if (w != this)
        w->installEventFilter(this);
}

bool AlignedGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::Resize)
        relayout();
    return false;
}

void AlignedGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchWindow();
    relayout();
}

void AlignedGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        watchWindow();
        relayout();
    }
}

void AlignedGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (window() == this)
        relayout();
}
