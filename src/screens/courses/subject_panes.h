#pragma once
#include <QWidget>

class QStackedWidget;

namespace velarin {

class ActionButton;
class SubjectNotesView;

// A subject's lectures and the student's notes of that subject (SubjectNotesView), one at a
// time under two buttons, "Lectures" and "My notes"; the lectures show first.
class SubjectPanes : public QWidget
{
    Q_OBJECT
public:
    // Takes both panes.
    SubjectPanes(QWidget* lectures, SubjectNotesView* notes, QWidget* parent = nullptr);

    void showNotes(bool notes);
    bool showsNotes() const;
    SubjectNotesView* notes() const { return m_notes; }
    ActionButton* lecturesButton() const { return m_lecturesButton; }
    ActionButton* notesButton() const { return m_notesButton; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    SubjectNotesView* m_notes;
    QStackedWidget* m_stack;
    ActionButton* m_lecturesButton;
    ActionButton* m_notesButton;
};

} // namespace velarin
