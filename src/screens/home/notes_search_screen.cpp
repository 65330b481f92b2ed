/*
 * Puts a NotesList over all notes into the page frame. A tapped row comes back as noteOpened with
 * an id, which open() turns into the note's lecture.
 */
#include "screens/home/notes_search_screen.h"

#include <QEvent>

#include "core/logging.h"
#include "core/translation.h"
#include "screens/routes.h"
#include "student/study_notes.h"
#include "widgets/cards/notes_list.h"
#include "widgets/controls/filter_field.h"
#include "widgets/frame/app_bar.h"

namespace velarin {

NotesSearchScreen::NotesSearchScreen(LectureContext context, QWidget* parent)
    : Page(parent), m_context(context),
      m_list(new NotesList(m_context.notes, m_context.numbers, StudyNotesModel::Scope::All, 0))
{
    setObjectName(QStringLiteral("notesSearchScreen"));
    setAppBar(new AppBar(Velarin::tr("My notes")))->showBackButton();
    setBody(m_list);
    connect(m_list, &NotesList::noteOpened, this, &NotesSearchScreen::open);
}

void NotesSearchScreen::open(int noteId)
{
    // Looked up by id at the moment of the tap; if the store no longer has the note, nothing
    // opens.
    const std::optional<StudyNote> note = m_context.notes.find(noteId);
    if (!note)
        return;
    qCDebug(lcUi) << "opening the lecture of note" << noteId;
    Routes::openNoteLecture(m_context, this, *note);
}

// Runs at each showing, so the filter field takes the focus again when the page is shown once
// more. A hidden field is left alone.
void NotesSearchScreen::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // The student came to type.
    if (m_list->filterField()->isVisible())
        m_list->filterField()->setFocus(Qt::OtherFocusReason);
}

void NotesSearchScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        appBar()->setTitle(Velarin::tr("My notes"));
}

} // namespace velarin
