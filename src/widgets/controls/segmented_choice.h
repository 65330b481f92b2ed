#pragma once
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QLabel;

namespace velarin {

class ActionButton;

// One choice among a few (a setting with a few values), as a heading over a row of joined
// buttons: the chosen one filled with the brand, the others cards with brand text, in whichever
// theme shows. For screen readers a grouping named by the heading holding radio buttons, each
// named by its text or the name it is given. As radio buttons do, the row is one Tab stop (the
// chosen button) and the arrow keys move to the neighbour on their side and choose it
// (mirrored right to left). Reports the student's choice on the check state, so a click and a
// screen reader's Toggle action choose alike.
//
//   auto* theme = new SegmentedChoice;
//   theme->setHeading(Velarin::tr("Theme"));
//   theme->addOption(0, QStringLiteral("themeLight"))->setText(Velarin::tr("Light"));
//   connect(theme, &SegmentedChoice::chosen, this, [](int id) { … });
class SegmentedChoice : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentedChoice(QWidget* parent = nullptr);

    // The heading over the buttons, also the group's accessible name.
    void setHeading(const QString& text);
    QLabel* heading() const { return m_heading; }
    QWidget* group() const { return m_group; }
    // Adds an option after the others (in reading order).
    ActionButton* addOption(int id, const QString& objectName);
    ActionButton* option(int id) const;
    // Shows the option as chosen; says nothing (chosen is for the student's choices).
    void setChecked(int id);
    int checkedId() const;

Q_SIGNALS:
    void chosen(int id);

protected:
    bool event(QEvent* event) override;

private:
    void restyle();

    QLabel* m_heading;
    QWidget* m_group;
    QHBoxLayout* m_row;
    QButtonGroup* m_buttons;
    bool m_quiet = false;
};

} // namespace velarin
