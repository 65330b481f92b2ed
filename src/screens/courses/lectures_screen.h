#pragma once
#include <QList>
#include <chrono>
#include <optional>

#include "screens/screen_context.h"
#include "state/home_state.h"
#include "student/recent_lectures.h"
#include "widgets/frame/page.h"

class QLabel;

namespace velarin {

class FilterField;
class SubjectPanes;
class TileFilter;
struct StudyNote;
class TileGridView;
class TileModel;

// The lectures of the opened subject on the mobile builds: one lecture tile per entry of
// the state's lectures (named "lectureTile_<id>"); a tap plays that lecture in LecturePlayerScreen,
// and when that screen closes the lecture's playback position is stored under the session's
// `positionId`. Fetches nothing; closes itself when the request that brings its lectures (the
// OnFetchLectures its opener posted) fails, not for other failures. Given a lecture to play,
// it plays it as soon as its list holds it (once), from playFrom when given. A find-as-you-type
// field above narrows the tiles by lecture name; when none is left, "There is no data to show".
// "My notes" beside "Lectures" (SubjectPanes) lists the student's notes of the subject once the
// lectures are there; a note plays its lecture from the note's moment.
class LecturesScreen : public Page
{
    Q_OBJECT
public:
    LecturesScreen(LectureContext context, SubjectRef subject, quint64 lecturesRequest,
                   int playLectureId = 0, std::optional<std::chrono::milliseconds> playFrom = {},
                   QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    TileGridView* grid() const { return m_grid; }
    FilterField* filterField() const { return m_filter; }
    QLabel* emptyText() const { return m_empty; }
    SubjectPanes* panes() const { return m_panes; }

    // What a tap on the lecture at i of the state's lectures does; from a moment (a note's)
    // in place of where the student stopped, when given.
    void open(int i, std::optional<std::chrono::milliseconds> from = {});

protected:
    void changeEvent(QEvent* event) override;

private:
    // The cards of the state's lectures (and the lecture asked to play, once it is listed).
    void render(const HomeState& state);
    // Follows the position of the selected lecture.
    void track(const HomeState& state);
    void listen(const HomeState& state);
    void storePosition();
    // Shows the lectures that match the filter, and the field and the empty text.
    void narrow();
    void openLecture(int lectureId);
    void openNote(const StudyNote& note);

    const LectureContext m_context;
    const SubjectRef m_subject;
    const quint64 m_request; // the OnFetchLectures that brings this subject's lectures
    int m_playLectureId;
    std::optional<std::chrono::milliseconds> m_playFrom;
    int m_selectedIndex = 0;
    QWidget* m_lectures;
    FilterField* m_filter;
    QLabel* m_empty;
    TileModel* m_model;
    TileFilter* m_shownModel;
    TileGridView* m_grid;
    SubjectPanes* m_panes = nullptr;
};

} // namespace velarin
