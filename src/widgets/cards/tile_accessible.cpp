/*
 * Describes a painted tile grid to assistive technology as a tree: the grid is a list, each row an
 * item, and a row with a buy label has one button child. The tiles aren't widgets, so texts,
 * rectangles and states are read from the model and the view at each query, by row number. install
 * must run before Qt can find the factory. Actions go back to the view through openRow and buyRow.
 */
#include "widgets/cards/tile_accessible.h"

#include <QScrollBar>
#include <QWidget>

#include "core/bidi.h"
#include "core/translation.h"
#include "widgets/cards/tile_delegate.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"

namespace velarin {

namespace TileAccessible {

namespace {

QAccessibleInterface* factory(const QString& key, QObject* object)
{
    // Qt asks with a class name, so the match on it is what makes the static_cast below valid.
    // Returning null leaves other objects to other factories.
    if (key == QLatin1String(TileGridView::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new Grid(static_cast<TileGridView*>(object));
    return nullptr;
}

// The one guard for a missing view, a missing model and a row that no longer exists. data() on the
// invalid index returned then is an empty QVariant, so callers get empty texts without checks of
// their own.
QModelIndex indexOf(const TileGridView* view, int row)
{
    if (!view || !view->model() || row < 0 || row >= view->model()->rowCount())
        return {};
    return view->model()->index(row, 0);
}

// The tile's rectangle on the screen (the part the viewport shows).
QRect screenRect(const TileGridView* view, const QRect& inViewport)
{
    // A tile scrolled fully out of the viewport ends up with an empty rectangle.
    const QRect shown = inViewport.intersected(view->viewport()->rect());
    return QRect(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

} // namespace

void install()
{
    // A static local is initialised once, so repeated calls don't install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The grid -----------------------------------------------------------------------------------

Grid::Grid(TileGridView* view) : QAccessibleWidget(view, QAccessible::List) {}

TileGridView* Grid::view() const
{
    return static_cast<TileGridView*>(widget());
}

int Grid::childCount() const
{
    // Counts every row, including those scrolled out of sight.
    return view()->model() ? view()->model()->rowCount() : 0;
}

QAccessibleInterface* Grid::child(int index) const
{
    const QAccessible::Id id = view()->accessibleItem(index);
    return id ? QAccessible::accessibleInterface(id) : nullptr;
}

int Grid::indexOfChild(const QAccessibleInterface* child) const
{
    // The cast also yields null for a null child or one of another type, which gives -1.
    if (const auto* item = dynamic_cast<const Item*>(child))
        return item->row();
    return -1;
}

QAccessibleInterface* Grid::childAt(int x, int y) const
{
    // Accessibility passes screen coordinates, while indexAt expects viewport ones.
    const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(local);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* Grid::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    // The current tile counts as focused only while the view itself has the keyboard focus.
    if (view()->hasFocus() && current.isValid())
        return child(current.row());
    return nullptr;
}

// A tile --------------------------------------------------------------------------------------

Item::Item(TileGridView* view, int row) : m_view(view), m_row(row) {}

// The button keeps a pointer to this item, so it must not outlive it.
Item::~Item()
{
    if (m_buy)
        QAccessible::deleteAccessibleInterface(m_buy);
}

bool Item::isValid() const
{
    // The row number is fixed, so an item whose row has gone turns invalid by itself.
    return indexOf(m_view, m_row).isValid();
}

QWindow* Item::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* Item::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QString Item::caption() const
{
    return indexOf(m_view, m_row).data(Qt::DisplayRole).toString();
}

QString Item::buyLabel() const
{
    return indexOf(m_view, m_row).data(TileModel::BuyLabelRole).toString();
}

int Item::childCount() const
{
    return buyLabel().isEmpty() ? 0 : 1;
}

QAccessibleInterface* Item::child(int index) const
{
    if (index != 0 || childCount() == 0)
        return nullptr;
    // Created on first request and then reused by id, so a client sees the same button object each
    // time.
    if (!m_buy)
        m_buy = QAccessible::registerAccessibleInterface(new Buy(m_view, this));
    return QAccessible::accessibleInterface(m_buy);
}

int Item::indexOfChild(const QAccessibleInterface* child) const
{
    // Until child() has created the button m_buy is 0, and no child can match. uniqueId takes a
    // non-const pointer, hence the cast.
    return child && m_buy &&
                   QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child)) == m_buy
               ? 0
               : -1;
}

QAccessibleInterface* Item::childAt(int x, int y) const
{
    QAccessibleInterface* buy = child(0);
    return buy && buy->rect().contains(x, y) ? buy : nullptr;
}

QString Item::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return caption();
    case QAccessible::Description: {
        const QModelIndex index = indexOf(m_view, m_row);
        QStringList parts{index.data(Qt::AccessibleDescriptionRole).toString()};
        if (index.data(TileModel::WatchedRole).toBool())
            parts << Velarin::tr("Watched");
        // Empty parts would leave a stray comma. "12 lectures" on a watched tile gives "12
        // lectures, Watched"; with nothing left, the buy label serves as the description.
        parts.removeAll(QString());
        return parts.isEmpty() ? buyLabel() : parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QRect Item::rect() const
{
    const QModelIndex index = indexOf(m_view, m_row);
    return index.isValid() ? screenRect(m_view, m_view->visualRect(index)) : QRect();
}

QAccessible::Role Item::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State Item::state() const
{
    QAccessible::State s;
    const QModelIndex index = indexOf(m_view, m_row);
    // Returns early, as the checks below need a real index.
    if (!index.isValid()) {
        s.invalid = true;
        return s;
    }
    s.focusable = true;
    s.selectable = true;
    if (m_view->currentIndex() == index) {
        s.selected = true;
        s.focused = m_view->hasFocus();
    }
    // Hidden and scrolled away are different states: offscreen is only reported while the view
    // itself is visible.
    if (!m_view->isVisible())
        s.invisible = true;
    else if (!m_view->visualRect(index).intersects(m_view->viewport()->rect()))
        s.offscreen = true;
    return s;
}

void* Item::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as void*, so the cast to the action base has to come first: with several
    // base classes its address may differ from this.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList Item::actionNames() const
{
    return {pressAction(), setFocusAction()};
}

void Item::doAction(const QString& actionName)
{
    if (!m_view)
        return;
    if (actionName == pressAction()) {
        m_view->openRow(m_row);
    } else if (actionName == setFocusAction()) {
        m_view->setFocus(Qt::OtherFocusReason);
        // The row becomes current as well, since focusChild and state report focus from the
        // current index.
        m_view->setCurrentIndex(indexOf(m_view, m_row));
    }
}

QStringList Item::keyBindingsForAction(const QString& actionName) const
{
    // Only tells the reader which key to announce; nothing is bound here.
    return actionName == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
}

// A tile's buy button --------------------------------------------------------------------------

Buy::Buy(TileGridView* view, const Item* item) : m_view(view), m_item(item) {}

bool Buy::isValid() const
{
    // The button exists only as long as its tile has a buy label.
    return m_item->isValid() && m_item->childCount() == 1;
}

QWindow* Buy::window() const
{
    return m_item->window();
}

QString Buy::text(QAccessible::Text t) const
{
    const QModelIndex index = indexOf(m_view, m_item->row());
    switch (t) {
    case QAccessible::Name:
        // The tile's caption is part of the name, so that buy buttons of different tiles can be
        // told apart.
        return Velarin::tr("Buy") + QStringLiteral("  ") +
               Bidi::isolate(index.data(Qt::DisplayRole).toString());
    case QAccessible::Description:
        return index.data(TileModel::BuyLabelRole).toString();
    default:
        return {};
    }
}

QRect Buy::rect() const
{
    const QModelIndex index = indexOf(m_view, m_item->row());
    if (!index.isValid())
        return {};
    const QRect cell = m_view->visualRect(index);
    // Uses the delegate's geometry for the same cell and label, then cuts it to the visible part.
    return screenRect(m_view,
                      TileDelegate::buyRect(cell, index.data(TileModel::BuyLabelRole).toString()));
}

QAccessible::State Buy::state() const
{
    // Starts from the tile's state to take over invalid, invisible and offscreen, then drops focus
    // and selection, which belong to the tile.
    QAccessible::State s = m_item->state();
    s.focused = false;
    s.selected = false;
    s.selectable = false;
    s.focusable = false;
    return s;
}

void* Buy::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList Buy::actionNames() const
{
    return {pressAction()};
}

void Buy::doAction(const QString& actionName)
{
    // The view may be gone by the time a client sends the action.
    if (m_view && actionName == pressAction())
        m_view->buyRow(m_item->row());
}

QStringList Buy::keyBindingsForAction(const QString& actionName) const
{
    return actionName == pressAction() ? QStringList{QStringLiteral("Ctrl+Return")} : QStringList{};
}

} // namespace TileAccessible

} // namespace velarin
