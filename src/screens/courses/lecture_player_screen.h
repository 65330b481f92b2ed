#pragma once
#include <QList>
#include <QPointer>

#include "screens/screen_context.h"
#include "state/home_state.h"
#include "student/recent_lectures.h"
#include "widgets/frame/page.h"

class QStackedWidget;
class QVBoxLayout;

namespace velarin {

class ElidedLabel;
class PlayerStage;
class StudyControls;
class TileGridView;
class TileModel;
class VideoPlayerController;
class VideoPlayerView;

// The mobile lecture player: plays the lecture at `index` of the state's lectures (the
// default video when there is none there), resumes it at its saved position, draws the
// student's watermark over the picture, and lists the other lectures below for switching
// in place. Keeps the session's `position` current and sets `positionId` to the lecture
// shown; the opener stores the position when this screen closes. A lecture played past its
// first minute is marked watched. Pauses when covered,
// releases the player when it ends, and closes itself when the request that brought its
// lectures fails (not for other failures).
//
// Under the player are the study controls (StudyControls): the speed (the student's rate, for
// every lecture they play), the player's keys wherever the focus is on the screen, the sheet
// of keys, and the lecture's notes, which follow the lecture switched to; full screen (F or
// the player's button) leaves the video alone in the window, and Back or Esc leaves it first.
class LecturePlayerScreen : public Page
{
    Q_OBJECT
public:
    // Titled by the lecture's name; each lecture shown is noted as opened under subject.
    // lecturesRequest: the OnFetchLectures that brings the lectures (the list screen's).
    LecturePlayerScreen(LectureContext context, SubjectRef subject, int index,
                        quint64 lecturesRequest, QWidget* parent = nullptr);
    ~LecturePlayerScreen() override;

    int currentIndex() const { return m_currentIndex; }
    VideoPlayerController* controller() const { return m_controller; }
    VideoPlayerView* player() const { return m_player; }
    StudyControls* study() const { return m_study; }
    bool showsSpinner() const;
    // The tiles of the other lectures, in list order (the current one is not among them),
    // named "lectureRow_<id>".
    TileGridView* rows() const { return m_rows; }

    // Plays the lecture at i in place of the current one.
    void switchTo(int i);

    bool handleBack() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void render(const HomeState& state);
    void listen(const HomeState& state);
    void rebuildRows(const CoursesList& videos);
    void switchToLecture(int lectureId);
    void restorePosition(const CatalogueEntry& lecture);
    // Keeps the session's position and marks the lecture watched past its first minute.
    void followPosition();
    // Tells the study controls where the video stands, while it can play.
    void followVideo();
    void connectStudy();

    const LectureContext m_context;
    const SubjectRef m_subject;
    const quint64 m_request;
    int m_currentIndex;
    int m_playingId = 0; // the lecture whose media is loaded; none for the default video
    VideoPlayerController* m_controller;
    QStackedWidget* m_stack;
    VideoPlayerView* m_player;
    PlayerStage* m_stage = nullptr;
    StudyControls* m_study = nullptr;
    QVBoxLayout* m_column = nullptr;
    QList<QWidget*> m_besidePlayer; // what full screen hides
    ElidedLabel* m_lectureName;
    TileModel* m_rowsModel;
    TileGridView* m_rows;
    bool m_shown = true;
    bool m_switching = false; // between two lectures: the previous one's video is not said
};

} // namespace velarin
