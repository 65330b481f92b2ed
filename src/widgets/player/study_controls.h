#pragma once
#include <QObject>
#include <QPointer>
#include <chrono>
#include <optional>

#include "lecture_link/lecture_protocol.h"
#include "student/subject_ref.h"

class QWidget;

namespace velarin {

class LectureNotesPanel;
class NumberDisplay;
class LiveAnnouncer;
class SpeedControl;
class StudyNotes;

// The study tools around a lecture's video, the same wherever the video plays (the lecture
// helper's page, the app's own player): the speed control (the student's rate, kept with
// their notes and given to each video that appears), the player's keys wherever the focus is
// inside the host (Space/K, Left/Right, J/L, Shift+./Shift+,, N, F, ?; the arrows follow the
// video's timeline in both languages), the sheet of those keys, the lecture's notes panel,
// full screen, and every change said to screen readers through a live status line in the
// interface's language. It asks the video through its signals and follows what the video
// reports (setVideo); the host places bar() and notesPanel() and lays itself out for full
// screen (fullScreenChanged).
class StudyControls : public QObject
{
    Q_OBJECT
public:
    // A video that can play, as its player last reported it.
    struct Video
    {
        std::chrono::milliseconds position{0};
        double rate = 1;
        bool playing = false;
    };
    // What the host says when it has no video, as untranslated texts marked for translation
    // (QT_TRANSLATE_NOOP("Velarin", ...)): a key that needs one, and the speed's reason.
    struct Wording
    {
        const char* noVideo;
        const char* noSpeed;
    };

    // The keys act while the focus is on host or inside it; the notes must outlive this.
    // numbers writes the moments, seconds and rates it says; it must outlive this too.
    StudyControls(QWidget* host, StudyNotes& notes, const NumberDisplay& numbers,
                  SubjectRef subject, LectureRef lecture, Wording wording);
    ~StudyControls() override;

    SpeedControl* speedControl() const { return m_speed; }
    LectureNotesPanel* notesPanel() const { return m_notesPanel; }
    LiveAnnouncer* announcer() const { return m_announcer; }
    // The speed control, the button of the keys' sheet and the status line, in a row.
    QWidget* bar() const { return m_bar; }

    // The video as last reported; none while nothing can play. A video that appears is given
    // the student's rate when it plays at another.
    void setVideo(const std::optional<Video>& video);
    const std::optional<Video>& video() const { return m_video; }
    // Another lecture's notes in place, for a player that switches lectures.
    void setLecture(const LectureRef& lecture);

    // Acts on a player key as if pressed (the host's own keys come here too).
    void pressKey(LectureProtocol::PlayerKey key);
    // Shows the sheet of the player's keys.
    void showKeys();

    bool isFullScreen() const { return m_fullScreen; }
    // The host's window in or out of full screen, said, and fullScreenChanged.
    void setFullScreen(bool on);
    // Leaves full screen; false when it was not on (Back then goes on as usual).
    bool leaveFullScreen();

Q_SIGNALS:
    // What the video is asked to do.
    void playToggled();
    void seekRequested(double seconds); // relative: back when negative
    void playFromRequested(std::chrono::milliseconds moment);
    void rateRequested(double rate);
    // The host shows or hides what full screen leaves out.
    void fullScreenChanged(bool on);

private:
    bool needsVideo();
    void seekBy(double seconds);
    void chooseRate(double rate);
    void restoreWindow();

    QWidget* m_host;
    StudyNotes& m_notes;
    const NumberDisplay& m_numbers;
    const Wording m_wording;
    SpeedControl* m_speed;
    LiveAnnouncer* m_announcer;
    LectureNotesPanel* m_notesPanel;
    QWidget* m_bar;
    std::optional<Video> m_video;
    bool m_fullScreen = false;
    QPointer<QWidget> m_fullScreenWindow; // the window made full screen, and its state before
    Qt::WindowStates m_windowBefore;
};

} // namespace velarin
