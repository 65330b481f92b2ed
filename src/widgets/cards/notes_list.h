#pragma once
#include <QListView>
#include <QWidget>

#include "student/study_notes_model.h"

class QHBoxLayout;
class QLabel;
class QStackedWidget;

namespace velarin {

class FilterField;
class NumberDisplay;
class StudyNotes;
class StudyNotesFilter;

// The student's notes as a list (StudyNotesModel) under a find-as-you-type field
// (StudyNotesFilter, the catalogue's Arabic-aware matching). Each row shows where the note was
// written (the subject too for Scope::All, the lecture, the moment "12:34") on one line and the
// note's text below it; a screen reader hears the text as the row's name and the rest as its
// description. A click, Enter or Return opens the note (noteOpened). While there are no notes
// it says "No notes yet" (the field hidden), and "No notes found" when the field finds none.
// Follows the notes as they are added, edited and removed.
class NotesList : public QWidget
{
    Q_OBJECT
public:
    // notes and numbers must outlive the list; id as StudyNotesModel takes it.
    NotesList(StudyNotes& notes, const NumberDisplay& numbers, StudyNotesModel::Scope scope, int id,
              QWidget* parent = nullptr);

    FilterField* filterField() const { return m_filter; }
    QListView* view() const { return m_view; }
    // The notes found (after the field's query) and all of the scope.
    QAbstractItemModel* shown() const;
    int noteCount() const { return m_model->rowCount(); }
    bool showsEmptyText() const;
    QLabel* emptyText() const { return m_empty; }
    // A control beside the field, on its trailing side, shown while there are notes.
    void addTool(QWidget* tool);

Q_SIGNALS:
    void noteOpened(int noteId);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The list or the empty text, and the field while there is anything to narrow.
    void render();
    void retranslate();

    StudyNotesModel* m_model;
    StudyNotesFilter* m_filtered;
    FilterField* m_filter;
    QHBoxLayout* m_tools;
    QStackedWidget* m_stack;
    QListView* m_view;
    QLabel* m_empty;
};

} // namespace velarin
