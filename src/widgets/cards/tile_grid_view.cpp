/*
 * Lays out a model's rows as equal tiles and turns clicks and keys into tileOpened and buyPressed.
 * Changes of window, size, font or model lead to updateCells(), which works out the columns, cell
 * width and row height and gives the cell to both the delegate and QListView. Clicks and keys end
 * in openRow() or buyRow(), which check the row before they emit. Accessible items are registered
 * by row number, so they are dropped when the model's rows or data change.
 */
#include "widgets/cards/tile_grid_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include "widgets/cards/tile_accessible.h"
#include "widgets/cards/tile_delegate.h"
#include "widgets/cards/tile_model.h"
#include "widgets/cards/window_resize_watch.h"
#include "widgets/frame/pull_to_refresh.h"
#include "widgets/style/theme.h"

namespace velarin {

TileGridView::TileGridView(ImageCache& pictures, ColumnRule rule, QWidget* parent)
    : QListView(parent), m_rule(rule ? std::move(rule) : ColumnRule(Theme::gridColumns)),
      m_delegate(new TileDelegate(pictures, this)), m_pull(new PullToRefresh(this)),
      m_window(new WindowResizeWatch(this, [this] { updateCells(); }))
{
    TileAccessible::install();
    setItemDelegate(m_delegate);
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(0);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setCursor(Qt::PointingHandCursor);
    verticalScrollBar()->setSingleStep(40);
    // The picture's address is not used: one arrival repaints the whole viewport.
    connect(m_delegate, &TileDelegate::pictureArrived, viewport(), qOverload<>(&QWidget::update));
    connect(m_delegate, &TileDelegate::buyClicked, this,
            [this](const QModelIndex& index) { buyRow(index.row()); });
    // QAbstractItemView emits clicked even when the delegate has handled the release, so the flag
    // set in mouseReleaseEvent() has to keep a buy from opening the tile as well.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!m_releaseOnBuy)
            openRow(index.row());
    });
    m_columns = qMax(1, m_rule(window()->width()));
}

TileGridView::~TileGridView()
{
    forgetAccessibleItems();
}

void TileGridView::setModel(QAbstractItemModel* model)
{
    // Without this, a model that lives on after being replaced would keep calling the lambdas
    // connected below.
    if (this->model())
        this->model()->disconnect(this);
    forgetAccessibleItems();
    QListView::setModel(model);
    if (model) {
        // A new layout, such as a sort, can put another tile at each row, while an accessible item
        // keeps the row it was made for.
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
            forgetAccessibleItems();
            captionsChanged();
        });
        // A narrowing query removes rows: the longest caption left may fit on one line.
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { captionsChanged(); });
    }
    captionsChanged();
}

void TileGridView::setColumnRule(ColumnRule rule)
{
    m_rule = std::move(rule);
    updateCells();
}

void TileGridView::setFitsRows(bool fits)
{
    m_fitsRows = fits;
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, fits ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    m_pull->setEnabled(!fits);
    // updateCells() fixes the height by setting both the minimum and the maximum, so both are
    // lifted here before the view can stretch again.
    if (!fits) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    updateCells();
}

int TileGridView::idAt(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return 0;
    return model()->index(row, 0).data(TileModel::IdRole).toInt();
}

int TileGridView::rowOf(int id) const
{
    if (!model())
        return -1;
    // A linear search. With a TileModel, reading the id makes each entry passed on the way that
    // was not made yet, so a late or missing id in a long list builds many entries.
    for (int row = 0; row < model()->rowCount(); ++row)
        if (idAt(row) == id)
            return row;
    return -1;
}

bool TileGridView::openRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return false;
    // The tile becomes current before the signal goes out, so the arrow keys carry on from it
    // afterwards.
    setCurrentIndex(model()->index(row, 0));
    Q_EMIT tileOpened(idAt(row));
    return true;
}

bool TileGridView::buyRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return false;
    const QModelIndex index = model()->index(row, 0);
    // A tile without a buy label has no button: nothing is emitted and the current tile stays as
    // it was.
    if (index.data(TileModel::BuyLabelRole).toString().isEmpty())
        return false;
    setCurrentIndex(index);
    Q_EMIT buyPressed(idAt(row));
    return true;
}

void TileGridView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Checked before the plain Enter case. The key is used up even when buyRow() refuses, so
    // Ctrl+Enter on a tile without a buy button does not open it. With no current tile the row is
    // -1, which buyRow() turns down.
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        buyRow(currentIndex().row());
        return;
    }
    // Enter on the number pad carries KeypadModifier, so that one is masked out; with Shift or Alt
    // the key goes on to QListView.
    if ((enter || key == Qt::Key_Space) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        openRow(currentIndex().row());
        return;
    }
    // The arrows go by what the student sees: right to left, Left is the next tile.
    if (isRightToLeft() && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        QKeyEvent mirrored(event->type(), key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left,
                           event->modifiers(), event->text(), event->isAutoRepeat(),
                           ushort(event->count()));
        QListView::keyPressEvent(&mirrored);
        // QListView saw only the copy, so its verdict is carried back to the real event; otherwise
        // a key it ignored would not reach the parent widget.
        event->setAccepted(mirrored.isAccepted());
        return;
    }
    QListView::keyPressEvent(event);
}

void TileGridView::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the buy button buys (the delegate's part); it does not open the tile too.
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // Set before the base call, because clicked is emitted inside it, and cleared right after so
    // that it covers this one release.
    m_releaseOnBuy =
        index.isValid() &&
        TileDelegate::buyRect(visualRect(index), index.data(TileModel::BuyLabelRole).toString())
            .contains(at);
    QListView::mouseReleaseEvent(event);
    m_releaseOnBuy = false;
}

void TileGridView::updateCells()
{
    // Setting the grid size or the fixed height below can resize the view and come back here
    // through resizeEvent().
    if (m_updating)
        return;
    m_updating = true;
    m_columns = qMax(1, m_rule(window()->width()));
    // QListView wraps a row within the viewport less room for the scroll bar (kept whether
    // or not it shows), and before the tiles would reach its last pixel column.
    const int room = maximumViewportSize().width() -
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    // With room 999 and 3 columns this gives 998 / 3 = 332, so a row takes 996 pixels. Plain 999 /
    // 3 = 333 would fill all 999, and the third tile would wrap.
    const int width = qMax(1, (room - 1) / m_columns);
    if (!m_captionsRead) {
        m_captionsRead = true;
        QStringList captions;
        if (model() && m_delegate->look() == TileDelegate::Look::Catalogue) {
            const int rows = model()->rowCount();
            captions.reserve(rows);
            for (int row = 0; row < rows; ++row)
                captions << model()->index(row, 0).data(Qt::DisplayRole).toString();
        }
        m_longest = TileDelegate::longestCaptions(captions);
        // The width is at least 1, so 0 never matches and the height is measured again below.
        m_heightWidth = 0;
    }
    // Measuring the captions shapes them: only again at another width or look.
    if (m_heightWidth != width || m_heightLook != m_delegate->look()) {
        m_heightWidth = width;
        m_heightLook = m_delegate->look();
        m_height = m_delegate->cellHeight(width, m_longest);
    }
    const QSize cell(width, m_height);
    // Setting the grid size makes QListView lay out its items again, so an unchanged cell is left
    // alone.
    if (cell != m_delegate->cellSize() || gridSize() != cell) {
        m_delegate->setCellSize(cell);
        setGridSize(cell);
    }
    if (m_fitsRows) {
        // Rounds up to whole rows: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows, and an empty
        // model gives 0.
        const int rows = (count() + m_columns - 1) / m_columns;
        setFixedHeight(rows * m_height + 2 * frameWidth());
    }
    m_updating = false;
}

void TileGridView::captionsChanged()
{
    m_captionsRead = false;
    updateCells();
}

void TileGridView::resizeEvent(QResizeEvent* event)
{
    // The new cell size is in place before QListView does its own layout for the resize.
    updateCells();
    QListView::resizeEvent(event);
}

void TileGridView::showEvent(QShowEvent* event)
{
    // The view may have been put into another window since it was made, and the column count
    // depends on that window's width.
    m_window->follow();
    updateCells();
    QListView::showEvent(event);
}

void TileGridView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        m_window->follow();
        updateCells();
    }
    // The text size changed: the tiles take the height of their texts at the new size.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        // The width may be the same as before, so the stored height is marked as not measured.
        m_heightWidth = 0;
        updateCells();
        viewport()->update();
    }
}

void TileGridView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // Inserting at row 2 moves the old row 2 to 3, and an item made for row 2 would then speak for
    // the wrong tile.
    forgetAccessibleItems();
    QListView::rowsInserted(parent, start, end);
    captionsChanged();
}

void TileGridView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // The captions are not read here, as the model still holds the rows; the rowsRemoved
    // connection in setModel() does that once they are gone.
    forgetAccessibleItems();
    QListView::rowsAboutToBeRemoved(parent, start, end);
}

void TileGridView::reset()
{
    forgetAccessibleItems();
    QListView::reset();
    captionsChanged();
}

void TileGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles)
{
    forgetAccessibleItems();
    QListView::dataChanged(topLeft, bottomRight, roles);
    // An empty role list means that anything may have changed. TileModel::remake() sends one, so
    // it leads to a new read of the captions too.
    if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
        captionsChanged();
}

QAccessible::Id TileGridView::accessibleItem(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return 0;
    const auto found = m_items.constFind(row);
    if (found != m_items.cend())
        return *found;
    // Registering hands the item over to QAccessible, which keeps it until its id is deleted. The
    // id is stored so that a row has one item at a time.
    const QAccessible::Id id =
        QAccessible::registerAccessibleInterface(new TileAccessible::Item(this, row));
    m_items.insert(row, id);
    return id;
}

void TileGridView::forgetAccessibleItems()
{
    // The map is emptied first, so a call that comes back during the deletion cannot find an id
    // that is about to go.
    const QHash<int, QAccessible::Id> items = std::exchange(m_items, {});
    for (const QAccessible::Id id : items)
        QAccessible::deleteAccessibleInterface(id);
}

} // namespace velarin
