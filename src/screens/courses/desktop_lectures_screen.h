#pragma once
#include <QList>

#include "screens/screen_context.h"
#include "state/home_state.h"
#include "student/recent_lectures.h"
#include "widgets/frame/page.h"

class QLabel;
class QStackedWidget;

namespace velarin {

class FilterField;
class SubjectPanes;
struct StudyNote;
class TileFilter;
class TileGridView;
class TileModel;

// The lectures of the opened subject on the desktop: a grid of painted lecture cards (1, 2 or 3
// columns; TileGridView, its tiles named "lectureTile_<id>"); a tap or Enter opens the academy's
// video page for that lecture, with the student's watermark, in the embedded web view.
//
// The opener posts OnFetchLectures just before pushing this screen and hands it that request's
// id. The spinner shows until that reply has been handled (a new lectures list, or an error);
// a subject without lectures then says "There is no data to show", and so does a filter (the
// find-as-you-type field above the grid) that finds none of them. The failure of its own
// request, arriving instead of the lectures, closes it, so an earlier subject's lectures never
// show under this subject's title; the failures of other requests (another subject's lectures
// among them) leave it open.
//
// "My notes" beside "Lectures" (SubjectPanes) lists the student's notes of the subject, once
// the lectures have come; a note opens its lecture's page at the note's moment.
class DesktopLecturesScreen : public Page
{
    Q_OBJECT
public:
    DesktopLecturesScreen(LectureContext context, SubjectRef subject, quint64 lecturesRequest,
                          QWidget* parent = nullptr);

    TileGridView* grid() const { return m_grid; }
    FilterField* filterField() const { return m_filter; }
    bool showsSpinner() const;
    bool showsEmptyText() const;
    SubjectPanes* panes() const { return m_panes; }

protected:
    void changeEvent(QEvent* event) override;

private:
    // The screen's own lectures have come (any change of the list once it opened).
    void lecturesCame(const HomeState& state);
    // A failure of its lecture request before they came closes it.
    void listen(const HomeState& state);
    // The spinner until the reply is handled, then the grid or the empty text.
    void render();
    void open(int lectureId);
    void openNote(const StudyNote& note);

    const LectureContext m_context;
    const SubjectRef m_subject;
    const quint64 m_request; // the OnFetchLectures that brings this subject's lectures
    QWidget* m_lectures;
    QStackedWidget* m_stack;
    FilterField* m_filter;
    TileModel* m_model;
    TileFilter* m_shownModel;
    TileGridView* m_grid;
    QLabel* m_empty;
    SubjectPanes* m_panes = nullptr;
    bool m_lecturesCame = false;
    bool m_failed = false;
    // The lectures shown: none until the screen's own have come (the list held when it
    // opened belongs to an earlier subject).
    CoursesList m_shown;
};

} // namespace velarin
