#pragma once
#include <QWidget>

class ActionButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;

// One choice among a few, as a heading over a row of joined buttons: the chosen one filled in
// the highlight colour, the others in the base colour with highlighted text (the palette's
// roles, so a change of palette restyles them). For screen readers a group named by its
// heading holding radio buttons, each named by its text or the name it is given. Reports the
// student's choice on the check state, so a screen reader's Toggle action chooses too.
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
