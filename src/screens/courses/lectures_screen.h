#pragma once
#include <QList>

#include "screens/screen_context.h"
#include "state/home_state.h"
#include "student/recent_lectures.h"
#include "widgets/frame/page.h"

class FilterField;
class QLabel;
class TileFilter;
class TileGridView;
class TileModel;

// The lectures of the opened subject on the mobile builds: one lecture tile per entry of
// the state's lectures (named "lectureTile_<id>"); a tap plays that lecture in LecturePlayerScreen,
// and when that screen closes the lecture's playback position is stored under the session's
// `positionId`. Fetches nothing; closes itself on a state with an error. Given a lecture to play,
// it plays it as soon as its list holds it (once). A find-as-you-type field above narrows the tiles
// by lecture name; when none is left, "There is no data to show".
class LecturesScreen : public Page
{
    Q_OBJECT
public:
    LecturesScreen(ScreenContext context, SubjectRef subject, int playLectureId = 0,
                   QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    TileGridView* grid() const { return m_grid; }
    FilterField* filterField() const { return m_filter; }
    QLabel* emptyText() const { return m_empty; }

    // What a tap on the lecture at i of the state's lectures does.
    void open(int i);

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

    const ScreenContext m_context;
    const SubjectRef m_subject;
    int m_playLectureId;
    int m_selectedIndex = 0;
    FilterField* m_filter;
    QLabel* m_empty;
    TileModel* m_model;
    TileFilter* m_shownModel;
    TileGridView* m_grid;
};
