#pragma once
#include <QWidget>

#include "student/study_note.h"

namespace velarin {

class ActionButton;
class NotesList;
class NumberDisplay;
class StudyNotes;

// The student's notes of one subject (NotesList) with "Export" beside the find field: the
// notes go to a file the student chooses, as Markdown or as a web page (by the name's
// extension, else the type chosen in the dialog), written whole or not at all. A file that
// cannot be written is said in a dialog and logged; the notes stay as they are.
class SubjectNotesView : public QWidget
{
    Q_OBJECT
public:
    // notes must outlive the view.
    SubjectNotesView(StudyNotes& notes, const NumberDisplay& numbers, SubjectRef subject,
                     QWidget* parent = nullptr);

    NotesList* list() const { return m_list; }
    ActionButton* exportButton() const { return m_export; }

    // What choosing a file in the export dialog does; nameFilter is the dialog's type chosen.
    void exportTo(const QString& path, int nameFilter);

Q_SIGNALS:
    // A row opened: the note to show its lecture at.
    void noteOpened(const StudyNote& note);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The save dialog (window-modal, not the platform's own: the same on every system).
    void chooseFile();

    StudyNotes& m_notes;
    const SubjectRef m_subject;
    NotesList* m_list;
    ActionButton* m_export;
};

} // namespace velarin
