#pragma once
#include "screens/screen_context.h"
#include "widgets/frame/page.h"

namespace velarin {

class NotesList;

// Every note of the student, found as the student types (the catalogue's matching): each row
// shows the subject, the lecture, the moment and the text; opening one asks the service for its
// subject's lectures and opens the lecture at the note's moment (as continue-watching does).
class NotesSearchScreen : public Page
{
    Q_OBJECT
public:
    explicit NotesSearchScreen(LectureContext context, QWidget* parent = nullptr);

    NotesList* list() const { return m_list; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void open(int noteId);

    const LectureContext m_context;
    NotesList* m_list;
};

} // namespace velarin
