#pragma once
#include <QAccessibleWidget>
#include <QPointer>

namespace velarin {

class TileGridView;

// What screen readers and the accessibility bus see of a TileGridView: a list whose children
// are the tiles (named by their caption; the default action opens the tile), each with its
// buy button as a child (a button named "Buy  <caption>", described by its price, pressable).
namespace TileAccessible {

// Installs the factory that gives every TileGridView its interface (once per process).
void install();

class Grid : public QAccessibleWidget
{
public:
    explicit Grid(TileGridView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    TileGridView* view() const;
};

// Identifies its tile by a plain row number, not by a model index, so the number does not follow
// the tile by itself when rows are inserted, removed or moved.
class Item : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    Item(TileGridView* view, int row);
    ~Item() override;

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // Qt reaches the action side of this class through this call; inheriting
    // QAccessibleActionInterface is not enough for it to be found.
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    int row() const { return m_row; }

private:
    QString caption() const;
    QString buyLabel() const;

    // Becomes null when the view is destroyed, since an assistive tool may still hold the
    // interface by then.
    QPointer<TileGridView> m_view;
    int m_row;
    // Mutable so that const methods such as child() can fill it in.
    mutable QAccessible::Id m_buy = 0;
};

class Buy : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    Buy(TileGridView* view, const Item* item);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    // The base class asks for a non-const pointer while the button keeps a const one, hence the
    // cast.
    QAccessibleInterface* parent() const override { return const_cast<Item*>(m_item); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<TileGridView> m_view;
    // A plain pointer that parent() hands out, so the item has to live as long as the button.
    const Item* m_item;
};

} // namespace TileAccessible

} // namespace velarin
