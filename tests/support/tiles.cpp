/*
 * Finds painted tiles by name and drives them with simulated mouse and key events. A name is split
 * into grid prefix and id, the first visible grid of that prefix is asked for the id's row, and
 * the row becomes a model index that the caption, click and key helpers work on. Nothing is
 * remembered between calls, so each one sees the grid as it is filtered and scrolled at that
 * moment.
 */
#include "tiles.h"

#include <QTest>

#include "journey.h"

#include "widgets/cards/tile_delegate.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"

namespace velarin {

namespace Tiles {

namespace {

QList<QWidget*> roots(QWidget* root)
{
    return root ? QList<QWidget*>{root} : journeyWindows();
}

QModelIndex indexOf(const QString& name, TileGridView** view, QWidget* root)
{
    int row = -1;
    *view = gridOf(name, &row, root);
    // With no grid the index is invalid, and its data is an empty QVariant: caption() then returns
    // an empty string and hasBuyButton() false, without a null check of their own.
    return *view ? (*view)->model()->index(row, 0) : QModelIndex();
}

QString baseOf(const QString& prefix)
{
    return prefix.endsWith(QLatin1Char('_')) ? prefix.chopped(1) : prefix;
}

} // namespace

TileGridView* grid(const QString& prefix, QWidget* root)
{
    for (QWidget* r : roots(root)) {
        // findChildren looks below `r` only, so a grid passed as the root itself is not found.
        const QList<TileGridView*> all = r->findChildren<TileGridView*>(baseOf(prefix));
        for (TileGridView* g : all)
            if (g->isVisible())
                return g;
    }
    return nullptr;
}

int idOf(const QString& name)
{
    return name.section(QLatin1Char('_'), -1).toInt();
}

TileGridView* gridOf(const QString& name, int* row, QWidget* root)
{
    // Everything before the last underscore is the prefix, so "my_tile_5" looks for the grid
    // "my_tile" and the id 5.
    TileGridView* g = grid(name.section(QLatin1Char('_'), 0, -2), root);
    const int r = g ? g->rowOf(idOf(name)) : -1;
    // Written on failure too: the caller gets -1 together with the null grid.
    if (row)
        *row = r;
    return r >= 0 ? g : nullptr;
}

bool shows(const QString& name, QWidget* root)
{
    return gridOf(name, nullptr, root) != nullptr;
}

QList<QString> showing(const QString& prefix, QWidget* root)
{
    QList<QString> out;
    if (TileGridView* g = grid(prefix, root))
        for (int row = 0; row < g->count(); ++row)
            out << baseOf(prefix) + QLatin1Char('_') + QString::number(g->idAt(row));
    return out;
}

QString caption(const QString& name, QWidget* root)
{
    TileGridView* view = nullptr;
    return indexOf(name, &view, root).data(Qt::DisplayRole).toString();
}

bool hasBuyButton(const QString& name, QWidget* root)
{
    TileGridView* view = nullptr;
    return !indexOf(name, &view, root).data(TileModel::BuyLabelRole).toString().isEmpty();
}

bool click(const QString& name, QWidget* root)
{
    TileGridView* view = nullptr;
    const QModelIndex index = indexOf(name, &view, root);
    if (!index.isValid())
        return false;
    // Must come before visualRect(), which gives viewport coordinates for the current scroll
    // position; a tile scrolled out would otherwise be clicked outside the viewport.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return true;
}

bool clickBuy(const QString& name, QWidget* root)
{
    TileGridView* view = nullptr;
    const QModelIndex index = indexOf(name, &view, root);
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    const QRect buy = TileDelegate::buyRect(view->visualRect(index),
                                            index.data(TileModel::BuyLabelRole).toString());
    if (buy.isEmpty())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, buy.center());
    return true;
}

bool keyTo(const QString& name, QWidget* root)
{
    TileGridView* view = nullptr;
    const QModelIndex index = indexOf(name, &view, root);
    if (!index.isValid() || !view->hasFocus())
        return false;
    // In a right-to-left grid the next row lies to the left, so the arrow keys swap.
    const Qt::Key forward = view->isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
    const Qt::Key backward = view->isRightToLeft() ? Qt::Key_Right : Qt::Key_Left;
    // The loop steers by the current row, so a grid without a current tile gets one key press
    // first.
    if (!view->currentIndex().isValid())
        QTest::keyClick(view, forward);
    // At most count() presses, so a grid that ignores the keys ends in false instead of looping
    // forever. Only the current tile moves; Enter is left to the caller.
    for (int steps = 0; steps < view->count() && view->currentIndex().row() != index.row(); ++steps)
        QTest::keyClick(view, view->currentIndex().row() < index.row() ? forward : backward);
    return view->currentIndex().row() == index.row();
}

} // namespace Tiles

} // namespace velarin
