#pragma once
#include <QWidget>

class ActionButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;

// A titled row of joined buttons of which one is chosen (a setting with a few values): for
// screen readers a grouping named by its title, each button a radio button. As radio buttons
// do, the group is one Tab stop (the chosen button) and the arrow keys move to the next button
// on their side and choose it (mirrored right to left); a click or a screen reader's Toggle
// chooses too. The chosen button is filled with the brand, the others are cards with brand
// text, in whichever theme shows.
//
//   auto* group = new ChoiceGroup;
//   group->setTitle(Velarin::tr("Theme"));
//   group->addChoice(0, Velarin::tr("Light"));
//   connect(group, &ChoiceGroup::choiceMade, this, [](int id) { … });
class ChoiceGroup : public QWidget
{
    Q_OBJECT
public:
    explicit ChoiceGroup(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    QLabel* titleLabel() const { return m_title; }

    ActionButton* addChoice(int id, const QString& text);
    ActionButton* choice(int id) const;
    // -1 while none is chosen.
    int chosen() const;
    // Shows a choice as chosen without announcing it as made.
    void setChosen(int id);

Q_SIGNALS:
    // The student chose another value.
    void choiceMade(int id);

private:
    void restyle();

    QLabel* m_title;
    QHBoxLayout* m_row;
    QButtonGroup* m_buttons;
    bool m_quiet = false;
};
