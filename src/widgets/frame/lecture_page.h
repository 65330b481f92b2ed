#pragma once
#include <QPointer>
#include <optional>

#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"

class QLabel;
class QStackedWidget;
class QWindow;

namespace velarin {

class LectureNotesPanel;
class NumberDisplay;
class LectureProcess;
class LiveAnnouncer;
class SpeedControl;
class StudyControls;

// One web address under an app bar with a title, shown by the lecture helper
// (velarin-lecture), which this page starts and which ends with it. Shows "Loading ..." until
// the helper's window is there, then that window embedded in the page; where the platform
// cannot embed it, the helper shows it as a window of its own in front and the page says so.
// The helper asks before a permission (the dialog shows here) and reports a failed
// preparation (the address refused, the page failing to load, the helper not starting or
// stopping), which shows the "Error" dialog; the page stays and Back leaves it. A lecture's
// page opens at the lecture's saved position and saves the positions the helper reports,
// the last one as the page closes (the helper finishes under the navigator).
//
// A lecture's page given the student's notes is also the lecture's player, with the study
// controls (StudyControls) over the helper's video: the speed, the player's keys wherever the
// focus is on the page, in the client or inside the helper's page, the lecture's notes beside
// the page, and every change said to screen readers through a live status line.
class LecturePage : public Page
{
    Q_OBJECT
public:
    enum class Showing { Loading, Embedded, OwnWindow, Stopped };
    Q_ENUM(Showing)

    LecturePage(const WebView::Host& host, const QString& url, const QString& title,
                const std::optional<WebView::Lecture>& lecture = {}, QWidget* parent = nullptr);
    ~LecturePage() override;

    QString url() const { return m_url; }
    Showing showing() const { return m_showing; }
    bool isLoading() const { return m_loading; }
    // The helper's window once it is embedded, else null.
    QWindow* embeddedWindow() const;
    // The helper's process id while it runs, else 0.
    qint64 helperProcessId() const;

    // The player's parts on a lecture's page (else null).
    SpeedControl* speedControl() const;
    LectureNotesPanel* notesPanel() const;
    LiveAnnouncer* announcer() const;
    // The video's state as last reported (none before the first report).
    std::optional<LectureProtocol::Playback> playback() const { return m_playback; }
    bool isFullScreen() const;
    // Acts on a player key as if pressed (the page's own keys and the helper's come here).
    void pressKey(LectureProtocol::PlayerKey key);
    // Shows the sheet of the player's keys.
    void showKeys();

    bool handleBack() override;

Q_SIGNALS:
    // For whoever watches the page (tests, logs).
    void showingChanged(LecturePage::Showing showing);
    void windowRefused();
    void permissionAnswered(const QString& permission, WebView::Permission answer);
    void preparationFailed(const QString& code, const QString& message);
    // Where a lecture's video stands, as the helper reports it while the page is open.
    void positionReported(qint64 seconds);
    // The video's state, as the helper reports it.
    void playbackReported(const LectureProtocol::Playback& state);

protected:
    void changeEvent(QEvent* event) override;

private:
    void embed(quintptr winId);
    void setShowing(Showing showing);
    void askPermission(int id, const QString& name);
    void fail(const QString& code, const std::optional<QString>& message);
    void stop();
    void goBack();
    void retranslate();
    void buildPlayer(const WebView::Lecture& lecture);
    void takePlayback(const LectureProtocol::Playback& state);

    QString m_url;
    QString m_title;
    QStackedWidget* m_stack;
    QLabel* m_status;
    QPointer<QWindow> m_window; // the helper's window, once embedded
    QWidget* m_container = nullptr;
    LectureProcess* m_process;
    bool m_keepsPosition = false;
    Showing m_showing = Showing::Loading;
    bool m_loading = true;
    StudyControls* m_study = nullptr; // on a lecture's page
    std::optional<LectureProtocol::Playback> m_playback;
};

} // namespace velarin
