#include "widgets/frame/lecture_page.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

#include "core/logging.h"
#include "core/translation.h"
#include "lecture_link/lecture_process.h"
#include "student/lecture_positions.h"
#include "student/student_store.h"
#include "student/study_notes.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/live_announcer.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/player/lecture_notes_panel.h"
#include "widgets/player/player_key_filter.h"
#include "widgets/player/speed_control.h"
#include "widgets/style/text_styles.h"

namespace P = LectureProtocol;

namespace {

// While the helper's embedded window has the keyboard, a press on the client's own controls
// brings it back to the client's window: a window manager, which takes its window as focused
// still, does not.
class PressTakesKeyboard : public QObject
{
public:
    PressTakesKeyboard(QWidget* window, QWidget* embedded)
        : QObject(embedded), m_window(window), m_embedded(embedded)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Whatever this process takes the focus to be: it hears of a loss a while later.
            if (widget->window() == m_window && widget != m_embedded)
                m_window->activateWindow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    QWidget* m_embedded;
};

constexpr double kShortSeek = 5;
constexpr double kLongSeek = 10;

} // namespace

LecturePage::LecturePage(const WebView::Host& host, const QString& url, const QString& title,
                         const std::optional<WebView::Lecture>& lecture, QWidget* parent)
    : Page(parent), m_url(url), m_stack(new QStackedWidget),
      m_status(
          TextStyles::label({}, TextStyles::title().withPixelSize(24).withWeight(QFont::Black))),
      m_process(new LectureProcess(host.program, host.roots, this))
{
    setObjectName(QStringLiteral("webViewWindows"));
    setAppBar(new AppBar(title))->showBackButton();
    m_status->setObjectName(QStringLiteral("webViewLoading"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_stack->addWidget(m_status);
    // A lecture's player puts the page in a body of its own.
    if (!lecture || !lecture->notes)
        setBody(m_stack);
    retranslate();

    connect(m_process, &LectureProcess::windowReady, this, &LecturePage::embed);
    connect(m_process, &LectureProcess::loadingChanged, this,
            [this](bool loading) { m_loading = loading; });
    connect(m_process, &LectureProcess::failed, this, &LecturePage::fail);
    connect(m_process, &LectureProcess::permissionRequested, this, &LecturePage::askPermission);
    connect(m_process, &LectureProcess::windowRefused, this, &LecturePage::windowRefused);
    connect(m_process, &LectureProcess::backRequested, this, [this] {
        if (isOnTop())
            navigator()->back();
    });
    connect(m_process, &LectureProcess::stopped, this, &LecturePage::stop);
    connect(m_process, &LectureProcess::closedByHelper, this, &LecturePage::goBack);
    connect(m_process, &LectureProcess::positionReported, this, &LecturePage::positionReported);

    std::optional<qint64> start;
    if (lecture && lecture->positions) {
        m_keepsPosition = true;
        start = lecture->start ? std::optional<qint64>(lecture->start->count())
                               : StudentStore::position(lecture->id);
        // Tied to the helper, not to this page: the last position arrives after the page has
        // gone. The ticket saves nothing once the student has left.
        connect(m_process, &LectureProcess::positionReported, m_process,
                [positions = lecture->positions, ticket = lecture->positions->watch(lecture->id)](
                    qint64 seconds) { positions->keep(ticket, std::chrono::seconds(seconds)); });
    }
    const bool player = lecture && lecture->notes;
    if (player)
        buildPlayer(*lecture);
    m_process->open(url, title, start, player);
}

void LecturePage::buildPlayer(const WebView::Lecture& lecture)
{
    m_notes = lecture.notes;
    m_speed = new SpeedControl;
    m_speed->setRate(m_notes->playbackRate());
    m_speed->setAvailable(false);
    m_announcer = new LiveAnnouncer;
    m_notesPanel = new LectureNotesPanel(*m_notes, lecture.subject, {lecture.id, lecture.name});
    m_notesPanel->setMaximumWidth(360);
    ActionButton* keys = Buttons::text(QStringLiteral("?"), TextStyles::emphasis());
    keys->setObjectName(QStringLiteral("playerKeysButton"));
    keys->setProperty("velarinNameKey", QByteArray("Player keys"));
    keys->setAccessibleName(Velarin::tr("Player keys"));
    keys->setToolTip(Velarin::tr("Player keys"));

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("playerBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(m_speed);
    barLayout->addWidget(keys);
    barLayout->addWidget(m_announcer, 1);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_stack, 1);
    row->addWidget(m_notesPanel);
    layout->addLayout(row, 1);
    layout->addWidget(bar);
    setBody(body);

    connect(m_process, &LectureProcess::playbackReported, this, &LecturePage::takePlayback);
    connect(m_process, &LectureProcess::keyPressed, this, &LecturePage::pressKey);
    connect(m_speed, &SpeedControl::rateChosen, this, &LecturePage::chooseRate);
    connect(keys, &ActionButton::clicked, this, &LecturePage::showKeys);
    connect(m_notesPanel, &LectureNotesPanel::said, m_announcer, &LiveAnnouncer::announce);
    connect(m_notesPanel, &LectureNotesPanel::momentChosen, this,
            [this](std::chrono::milliseconds moment) {
                if (!needsVideo())
                    return;
                m_process->seek(double(moment.count()) / 1000, false);
                m_process->play(true);
                m_announcer->announce(Velarin::tr("Playing from %1").arg(momentText(moment)));
            });
    // Read as the helper reads them inside its page, not as shortcuts: a shortcut misses a
    // letter on an Arabic layout, and > < ? where the layout gives Shift+. , / otherwise.
    connect(new PlayerKeyFilter(this), &PlayerKeyFilter::pressed, this, &LecturePage::pressKey);
}

void LecturePage::takePlayback(const P::Playback& state)
{
    const std::optional<P::Playback> before = std::exchange(m_playback, state);
    m_speed->setAvailable(state.video);
    m_notesPanel->setMoment(state.video ? std::optional(std::chrono::milliseconds(
                                              qint64(std::llround(state.time * 1000))))
                                        : std::nullopt);
    if (state.video && !m_rateSent) {
        // The student's rate, for this lecture too.
        m_rateSent = true;
        if (m_speed->rate() != state.rate)
            m_process->setRate(m_speed->rate());
    }
    if (before && before->video && state.video && before->playing != state.playing)
        m_announcer->announce(state.playing ? Velarin::tr("Playing") : Velarin::tr("Paused"));
    Q_EMIT playbackReported(state);
}

bool LecturePage::needsVideo()
{
    if (m_playback && m_playback->video)
        return true;
    m_announcer->announce(Velarin::tr("This page has no video to play"));
    return false;
}

void LecturePage::pressKey(P::PlayerKey key)
{
    if (!m_speed)
        return;
    switch (key) {
    case P::PlayerKey::PlayPause:
        if (needsVideo())
            m_process->play();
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
    case P::PlayerKey::Faster:
        if (needsVideo())
            chooseRate(SpeedControl::stepped(m_speed->rate(), 1));
        break;
    case P::PlayerKey::Slower:
        if (needsVideo())
            chooseRate(SpeedControl::stepped(m_speed->rate(), -1));
        break;
    case P::PlayerKey::Note:
        // The keyboard comes back to the client's window (N may come from the helper's).
        if (m_notesPanel->startNote())
            activateWindow();
        else
            m_announcer->announce(m_notes->studentId() == 0
                                      ? Velarin::tr("Log in to keep notes")
                                      : Velarin::tr("This page has no video to play"));
        break;
    case P::PlayerKey::FullScreen:
        setFullScreen(!m_fullScreen);
        break;
    case P::PlayerKey::Help:
        showKeys();
        break;
    }
}

void LecturePage::seekBy(double seconds)
{
    if (!needsVideo())
        return;
    m_process->seek(seconds, true);
    const int whole = int(std::abs(seconds));
    m_announcer->announce(
        (seconds < 0 ? Velarin::tr("%1 seconds back") : Velarin::tr("%1 seconds forward"))
            .arg(QLocale().toString(whole)));
}

void LecturePage::chooseRate(double rate)
{
    m_speed->setRate(rate);
    if (m_playback && m_playback->video)
        m_process->setRate(m_speed->rate());
    if (m_notes->studentId() != 0 && !m_notes->setPlaybackRate(m_speed->rate()))
        qCWarning(lcUi) << "the playback rate" << rate << "is not kept";
    m_announcer->announce(Velarin::tr("Speed %1").arg(SpeedControl::rateText(m_speed->rate())));
}

void LecturePage::setFullScreen(bool on)
{
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    if (on) {
        m_fullScreenWindow = window();
        m_windowBefore = m_fullScreenWindow->windowState();
        m_fullScreenWindow->setWindowState(m_windowBefore | Qt::WindowFullScreen);
    } else if (m_fullScreenWindow) {
        m_fullScreenWindow->setWindowState(m_windowBefore & ~Qt::WindowFullScreen);
    }
    if (appBar())
        appBar()->setVisible(!on);
    m_notesPanel->setVisible(!on);
    m_announcer->announce(on ? Velarin::tr("Full screen. Esc leaves it.")
                             : Velarin::tr("Full screen left"));
}

bool LecturePage::handleBack()
{
    if (!m_fullScreen)
        return false;
    setFullScreen(false);
    return true;
}

void LecturePage::showKeys()
{
    const QStringList lines{
        Velarin::tr("Space or K: play or pause"),
        Velarin::tr("Left arrow / Right arrow: 5 seconds back / forward"),
        Velarin::tr("J / L: 10 seconds back / forward"),
        Velarin::tr("Shift+. / Shift+,: faster / slower"),
        Velarin::tr("N: a note at this moment"),
        Velarin::tr("F: full screen; Esc leaves it"),
        Velarin::tr("?: these keys"),
        Velarin::tr("The arrows follow the video's timeline in both languages: Left always goes "
                    "back."),
    };
    PlainDialog* dialog = PlainDialog::open(this, Velarin::tr("Player keys"), lines.join(u'\n'),
                                            {{Velarin::tr("Close")}});
    dialog->setObjectName(QStringLiteral("playerKeysDialog"));
    dialog->setAccessibleName(Velarin::tr("Player keys"));
    dialog->setAccessibleDescription(lines.join(u'\n'));
}

LecturePage::~LecturePage()
{
    setFullScreen(false);
    // Out of sight before the container lets go of it: the helper's window would otherwise
    // stay on the main window until the helper has closed it.
    if (m_window)
        m_window->hide();
    disconnect(m_process, nullptr, this, nullptr);
    // A lecture's helper still reports where the video stood as it closes: it finishes under
    // the navigator, which outlives this page and goes before the positions it saves to.
    if (Navigator* nav = navigator(); nav && m_keepsPosition)
        m_process->closeUnder(nav);
    else
        delete m_process;
}

QWindow* LecturePage::embeddedWindow() const
{
    return m_window;
}

qint64 LecturePage::helperProcessId() const
{
    return m_process->processId();
}

void LecturePage::embed(quintptr winId)
{
    // Null where the platform has no foreign windows (offscreen); on X11 and Windows the
    // helper's window (an X window id or an HWND) becomes a child of this page.
    QWindow* window = QWindow::fromWinId(WId(winId));
    if (!window) {
        qCInfo(lcUi) << "the lecture page cannot be embedded here; it shows in its own window";
        m_process->show(false);
        setShowing(Showing::OwnWindow);
        return;
    }
    m_window = window;
    m_container = QWidget::createWindowContainer(window);
    m_container->setObjectName(QStringLiteral("webView"));
    m_container->setFocusPolicy(Qt::StrongFocus);
    m_stack->addWidget(m_container);
    m_stack->setCurrentWidget(m_container);
    new PressTakesKeyboard(this->window(), m_container);
    m_process->show(true);
    setShowing(Showing::Embedded);
}

void LecturePage::setShowing(Showing showing)
{
    if (m_showing == showing)
        return;
    m_showing = showing;
    if (showing != Showing::Embedded)
        m_stack->setCurrentWidget(m_status);
    retranslate();
    Q_EMIT showingChanged(showing);
}

void LecturePage::askPermission(int id, const QString& name)
{
    QPointer<LecturePage> self = this;
    WebView::askPermission(navigator(), name, [self, id, name](WebView::Permission answer) {
        if (!self)
            return;
        self->m_process->answer(id, answer);
        Q_EMIT self->permissionAnswered(name, answer);
    });
}

void LecturePage::fail(const QString& code, const std::optional<QString>& message)
{
    qCWarning(lcUi) << "web view preparation failed:" << code << message.value_or(QString());
    Q_EMIT preparationFailed(code, message.value_or(QString()));
    // After the current frame, like any dialog raised from a state change.
    QPointer<LecturePage> self = this;
    QTimer::singleShot(0, this, [self, code, message] {
        if (self)
            WebView::showError(self, code, message);
    });
}

void LecturePage::stop()
{
    // The helper has gone, and its window with it.
    if (m_container) {
        m_stack->removeWidget(m_container);
        m_container->deleteLater();
        m_container = nullptr;
    }
    setShowing(Showing::Stopped);
}

void LecturePage::goBack()
{
    if (Navigator* nav = navigator())
        nav->remove(this);
}

void LecturePage::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void LecturePage::retranslate()
{
    switch (m_showing) {
    case Showing::Loading:
    case Showing::Embedded:
        m_status->setText(Velarin::tr("Loading ..."));
        break;
    case Showing::OwnWindow:
        m_status->setText(Velarin::tr("The lecture is open in its own window"));
        break;
    case Showing::Stopped:
        m_status->setText(Velarin::tr("The lecture page has stopped"));
        break;
    }
}
