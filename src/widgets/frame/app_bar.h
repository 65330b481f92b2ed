#pragma once
#include <QWidget>

#include "widgets/style/theme_colors.h"

class QHBoxLayout;
class QLabel;

namespace velarin {

class ActionButton;
class RefreshArea;

// The bar at the top of a page: a card, the title in TextStyles::title in the brand's text
// colour, icons of 28 alike. Leading widget (back arrow, profile button) on the reading side,
// actions on the other. setInverted(true) gives the brand-blue bar with white title and icons.
//
//   auto* bar = new AppBar(Velarin::tr("Countries"));
//   bar->showBackButton();             // emits backRequested; Page wires it to the navigator
//   bar->addAction(bar->iconButton("right-from-bracket", Velarin::tr("Logout")));
class AppBar : public QWidget
{
    Q_OBJECT
public:
    explicit AppBar(const QString& title = {}, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;

    // The back arrow ("Back"), pointing left in English and right in Arabic.
    ActionButton* showBackButton();
    ActionButton* backButton() const { return m_back; }
    void setLeading(QWidget* widget); // replaces the back button or an earlier leading widget
    void addAction(QWidget* widget);
    void addActionSpace(); // keeps the place of an absent action
    void clearActions();

    // A "Refresh" icon button that asks the area for a refresh (for the mouse and screen
    // readers; the wheel, drag, F5 and Ctrl+R work without it).
    ActionButton* addRefreshAction(RefreshArea* area);

    // An icon button in the bar's colours; the name is what screen readers say.
    ActionButton* iconButton(const QString& iconName, const QString& accessibleName);

    void setInverted(bool inverted);
    bool isInverted() const { return m_inverted; }

Q_SIGNALS:
    void backRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    ColorRole foreground() const;
    void restyle();

    QHBoxLayout* m_layout;
    QWidget* m_leadingSlot;
    QLabel* m_title;
    QHBoxLayout* m_actions;
    QWidget* m_leading = nullptr;
    ActionButton* m_back = nullptr;
    bool m_inverted = false;
};

} // namespace velarin
