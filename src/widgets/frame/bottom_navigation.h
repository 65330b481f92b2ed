#pragma once
#include <QList>
#include <QWidget>

namespace velarin {

class ActionButton;

// The bar of tabs at the bottom of the home shell: each item an icon above its title
// (TextStyles::caption); the chosen item is tinted brand blue and drawn larger, the others grey.
// Icons are black-on-transparent pictures (assets/Images/icon_*.png). The bar only chooses;
// the shell shows the pages. Screen readers meet a page tab list of page tabs, the chosen one
// selected, each picked with Press (or Enter/Space).
//
//   nav->addItem(":/assets/Images/icon_home.png", Velarin::tr("Home"));
//   connect(nav, &BottomNavigation::itemSelected, this, &HomeScreen::selectTab);
class BottomNavigation : public QWidget
{
    Q_OBJECT
public:
    explicit BottomNavigation(QWidget* parent = nullptr);

    void addItem(const QString& iconPath, const QString& title);
    int count() const { return int(m_items.size()); }
    ActionButton* item(int index) const { return m_items.value(index); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index); // no signal

Q_SIGNALS:
    void itemSelected(int index); // every pick by the user, also of the current item

private:
    void restyle();

    QList<ActionButton*> m_items;
    QList<QString> m_icons;
    int m_current = 0;
};

} // namespace velarin
