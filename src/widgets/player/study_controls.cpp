/*
 * Turns player keys, the speed control and the notes panel into requests to whatever video the
 * host plays, and has the outcome announced. Requests leave as signals and the video's state comes
 * back through setVideo(), so no player is touched directly. Actions that need a video go through
 * needsVideo(), which refuses and explains in one step. The student's rate sits in the speed
 * control, is stored for a logged-in student and is requested from a video when it appears. Full
 * screen remembers the window and its former state, so that leaving it or destroying this object
 * can restore them.
 */
#include "widgets/player/study_controls.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QWidget>
#include <cmath>

#include "core/logging.h"
#include "core/number_display.h"
#include "core/translation.h"
#include "student/study_notes.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/live_announcer.h"
#include "widgets/frame/dialogs.h"
#include "widgets/player/lecture_notes_panel.h"
#include "widgets/player/player_key_filter.h"
#include "widgets/player/speed_control.h"
#include "widgets/style/text_styles.h"

namespace velarin {

namespace P = LectureProtocol;

namespace {

// Seconds for one press. pressKey() negates them to go back, and showKeys() prints the same
// constants, so the sheet and the keys stay in step.
constexpr double kShortSeek = 5;
constexpr double kLongSeek = 10;

} // namespace

StudyControls::StudyControls(QWidget* host, StudyNotes& notes, const NumberDisplay& numbers,
                             SubjectRef subject, LectureRef lecture, Wording wording)
    : QObject(host), m_host(host), m_notes(notes), m_numbers(numbers), m_wording(wording),
      m_speed(new SpeedControl(numbers, host)), m_announcer(new LiveAnnouncer(host)),
      m_notesPanel(
          new LectureNotesPanel(notes, numbers, std::move(subject), std::move(lecture), host)),
      m_bar(new QWidget(host))
{
    // The control starts with the stored rate but unavailable, because no video has been reported
    // yet; setVideo() changes that.
    m_speed->setRate(m_notes.playbackRate());
    m_speed->setUnavailableReason(m_wording.noSpeed);
    m_speed->setAvailable(false);
    ActionButton* keys = Buttons::text(QStringLiteral("?"), TextStyles::emphasis());
    keys->setObjectName(QStringLiteral("playerKeysButton"));
    keys->setProperty("velarinNameKey", QByteArray("Player keys"));
    keys->setAccessibleName(Velarin::tr("Player keys"));
    keys->setToolTip(Velarin::tr("Player keys"));

    m_bar->setObjectName(QStringLiteral("playerBar"));
    auto* barLayout = new QHBoxLayout(m_bar);
    barLayout->addWidget(m_speed);
    barLayout->addWidget(keys);
    barLayout->addWidget(m_announcer, 1);

    connect(m_speed, &SpeedControl::rateChosen, this, &StudyControls::chooseRate);
    connect(keys, &ActionButton::clicked, this, &StudyControls::showKeys);
    connect(m_notesPanel, &LectureNotesPanel::said, m_announcer, &LiveAnnouncer::announce);
    // A moment is an absolute time in the lecture, unlike the relative seconds of seekBy().
    // Without a video the choice ends in the announcement made by needsVideo().
    connect(m_notesPanel, &LectureNotesPanel::momentChosen, this,
            [this](std::chrono::milliseconds moment) {
                if (!needsVideo())
                    return;
                Q_EMIT playFromRequested(moment);
                m_announcer->announce(Velarin::tr("Playing from %1").arg(m_numbers.clock(moment)));
            });
    // Read as the lecture helper reads them inside its page, not as shortcuts: a shortcut
    // misses a letter on an Arabic layout, and > < ? where the layout gives Shift+. , / otherwise.
    connect(new PlayerKeyFilter(host), &PlayerKeyFilter::pressed, this, &StudyControls::pressKey);
}

StudyControls::~StudyControls()
{
    // The host is going: its window leaves full screen, nothing is said.
    if (m_fullScreen)
        restoreWindow();
}

// The rate is requested only on the step from no video to a video. With the control at 1.5 and a
// new video at 1, rateRequested(1.5) goes out; later reports at another rate are left alone.
void StudyControls::setVideo(const std::optional<Video>& video)
{
    // The new report is stored before any signal goes out, so a slot that reads video() sees it.
    // The old one is kept to tell an appearance from an update.
    const std::optional<Video> before = std::exchange(m_video, video);
    m_speed->setAvailable(video.has_value());
    // Without a video the panel gets no moment at all, since 0 would mean the start of the
    // lecture.
    m_notesPanel->setMoment(video ? std::optional(video->position) : std::nullopt);
    // The student's rate, for this video too.
    if (video && !before && video->rate != m_speed->rate())
        Q_EMIT rateRequested(m_speed->rate());
    // A video that appears already playing has no earlier report to differ from, so nothing is
    // said about it.
    if (before && video && before->playing != video->playing)
        m_announcer->announce(video->playing ? Velarin::tr("Playing") : Velarin::tr("Paused"));
}

void StudyControls::setLecture(const LectureRef& lecture)
{
    m_notesPanel->setLecture(lecture);
}

bool StudyControls::needsVideo()
{
    if (m_video)
        return true;
    m_announcer->announce(Velarin::tr(m_wording.noVideo));
    return false;
}

void StudyControls::pressKey(P::PlayerKey key)
{
    switch (key) {
    case P::PlayerKey::PlayPause:
        if (needsVideo())
            Q_EMIT playToggled();
        break;
    case P::PlayerKey::Back:
        seekBy(-kShortSeek);
        break;
    case P::PlayerKey::Forward:
        seekBy(kShortSeek);
        break;
    case P::PlayerKey::BackFar:
        seekBy(-kLongSeek);
        break;
    case P::PlayerKey::ForwardFar:
        seekBy(kLongSeek);
        break;
    // Steps from the control's rate, not from the one the video last reported. The check comes
    // first because chooseRate() would accept a rate without a video.
    case P::PlayerKey::Faster:
        if (needsVideo())
            chooseRate(SpeedControl::stepped(m_speed->rate(), 1));
        break;
    case P::PlayerKey::Slower:
        if (needsVideo())
            chooseRate(SpeedControl::stepped(m_speed->rate(), -1));
        break;
    // When startNote() declines, the student id picks the reason to announce: 0 means that nobody
    // is logged in.
    case P::PlayerKey::Note:
        // The keyboard comes back to the host's window (N may come from an embedded page's).
        if (m_notesPanel->startNote())
            m_host->activateWindow();
        else
            m_announcer->announce(m_notes.studentId() == 0 ? Velarin::tr("Log in to keep notes")
                                                           : Velarin::tr(m_wording.noVideo));
        break;
    case P::PlayerKey::FullScreen:
        setFullScreen(!m_fullScreen);
        break;
    case P::PlayerKey::Help:
        showKeys();
        break;
    }
}

// The sign carries the direction and the announced number is the magnitude: -10 sends
// seekRequested(-10) and says "10 seconds back". Nothing is clamped to the video's ends here.
void StudyControls::seekBy(double seconds)
{
    if (!needsVideo())
        return;
    Q_EMIT seekRequested(seconds);
    const int whole = int(std::abs(seconds));
    m_announcer->announce(
        (seconds < 0 ? Velarin::tr("%1 seconds back") : Velarin::tr("%1 seconds forward"))
            .arg(m_numbers.count(whole)));
}

// Works without a video too: the rate then reaches the next one through setVideo(). It is read
// back from the control after setRate(), so the request, the stored value and the announcement
// agree.
void StudyControls::chooseRate(double rate)
{
    m_speed->setRate(rate);
    if (m_video)
        Q_EMIT rateRequested(m_speed->rate());
    // A failed store is only logged; the control keeps the new rate for as long as it lives or
    // until another is chosen.
    if (m_notes.studentId() != 0 && !m_notes.setPlaybackRate(m_speed->rate()))
        qCWarning(lcUi) << "the playback rate" << rate << "is not kept";
    m_announcer->announce(Velarin::tr("Speed %1").arg(m_speed->rateText(m_speed->rate())));
}

void StudyControls::setFullScreen(bool on)
{
    // Besides avoiding a repeated announcement, this stops a second call with true from saving the
    // full-screen state as the one to return to.
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    if (on) {
        m_fullScreenWindow = m_host->window();
        m_windowBefore = m_fullScreenWindow->windowState();
        // The flag is added to the saved state, so a maximized window goes back to maximized
        // afterwards.
        m_fullScreenWindow->setWindowState(m_windowBefore | Qt::WindowFullScreen);
    } else {
        restoreWindow();
    }
    Q_EMIT fullScreenChanged(on);
    m_announcer->announce(on ? Velarin::tr("Full screen. Esc leaves it.")
                             : Velarin::tr("Full screen left"));
}

bool StudyControls::leaveFullScreen()
{
    if (!m_fullScreen)
        return false;
    setFullScreen(false);
    return true;
}

// Acts on the window remembered on entry, not on the host's present one, and does nothing if that
// window is gone, as the QPointer is then null.
void StudyControls::restoreWindow()
{
    if (m_fullScreenWindow)
        m_fullScreenWindow->setWindowState(m_windowBefore & ~Qt::WindowFullScreen);
}

void StudyControls::showKeys()
{
    const QStringList lines{
        Velarin::tr("Space or K: play or pause"),
        Velarin::tr("Left arrow / Right arrow: %1 seconds back / forward")
            .arg(m_numbers.count(qint64(kShortSeek))),
        Velarin::tr("J / L: %1 seconds back / forward").arg(m_numbers.count(qint64(kLongSeek))),
        Velarin::tr("Shift+. / Shift+,: faster / slower"),
        Velarin::tr("N: a note at this moment"),
        Velarin::tr("F: full screen; Esc leaves it"),
        Velarin::tr("?: these keys"),
        Velarin::tr("The arrows follow the video's timeline in both languages: Left always goes "
                    "back."),
    };
    PlainDialog* dialog = PlainDialog::open(m_host, Velarin::tr("Player keys"), lines.join(u'\n'),
                                            {{Velarin::tr("Close")}});
    dialog->setObjectName(QStringLiteral("playerKeysDialog"));
    dialog->setAccessibleName(Velarin::tr("Player keys"));
    dialog->setAccessibleDescription(lines.join(u'\n'));
}

} // namespace velarin
