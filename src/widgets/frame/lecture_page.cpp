#include "widgets/frame/lecture_page.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

#include "core/logging.h"
#include "core/number_display.h"
#include "core/translation.h"
#include "lecture_link/lecture_process.h"
#include "student/lecture_positions.h"
#include "student/student_store.h"
#include "widgets/controls/accessible_role.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/player/lecture_notes_panel.h"
#include "widgets/player/study_controls.h"
#include "widgets/style/text_styles.h"

namespace velarin {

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

} // namespace

LecturePage::LecturePage(const WebView::Host& host, const QString& url, const QString& title,
                         const std::optional<WebView::Lecture>& lecture, QWidget* parent)
    : Page(parent), m_url(url), m_title(title), m_stack(new QStackedWidget),
      m_status(
          TextStyles::label({}, TextStyles::title().withPixelSize(24).withWeight(QFont::Black))),
      m_process(new LectureProcess(host.program, host.roots, this))
{
    setObjectName(QStringLiteral("lecturePage"));
    setAppBar(new AppBar(title))->showBackButton();
    m_status->setObjectName(QStringLiteral("webViewLoading"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_stack->addWidget(m_status);
    // A lecture's player puts the page in a body of its own.
    const bool player = lecture && lecture->notes && lecture->numbers;
    if (!player)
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
    if (player)
        buildPlayer(*lecture);
    m_process->open(url, title, start, player);
}

void LecturePage::buildPlayer(const WebView::Lecture& lecture)
{
    m_study = new StudyControls(
        this, *lecture.notes, *lecture.numbers, lecture.subject, {lecture.id, lecture.name},
        {.noVideo = QT_TRANSLATE_NOOP("Velarin", "This page has no video to play"),
         .noSpeed = QT_TRANSLATE_NOOP("Velarin", "This page has no video whose speed can be set")});
    m_study->notesPanel()->setMaximumWidth(360);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_stack, 1);
    row->addWidget(m_study->notesPanel());
    layout->addLayout(row, 1);
    layout->addWidget(m_study->bar());
    setBody(body);

    connect(m_process, &LectureProcess::playbackReported, this, &LecturePage::takePlayback);
    connect(m_process, &LectureProcess::keyPressed, this, &LecturePage::pressKey);
    connect(m_study, &StudyControls::playToggled, m_process, [this] { m_process->play(); });
    connect(m_study, &StudyControls::seekRequested, m_process,
            [this](double seconds) { m_process->seek(seconds, true); });
    connect(m_study, &StudyControls::playFromRequested, m_process,
            [this](std::chrono::milliseconds moment) {
                m_process->seek(double(moment.count()) / 1000, false);
                m_process->play(true);
            });
    connect(m_study, &StudyControls::rateRequested, m_process, &LectureProcess::setRate);
    connect(m_study, &StudyControls::fullScreenChanged, this, [this](bool on) {
        if (appBar())
            appBar()->setVisible(!on);
        m_study->notesPanel()->setVisible(!on);
    });
}

SpeedControl* LecturePage::speedControl() const
{
    return m_study ? m_study->speedControl() : nullptr;
}

LectureNotesPanel* LecturePage::notesPanel() const
{
    return m_study ? m_study->notesPanel() : nullptr;
}

LiveAnnouncer* LecturePage::announcer() const
{
    return m_study ? m_study->announcer() : nullptr;
}

bool LecturePage::isFullScreen() const
{
    return m_study && m_study->isFullScreen();
}

void LecturePage::takePlayback(const P::Playback& state)
{
    m_playback = state;
    m_study->setVideo(
        state.video
            ? std::optional(StudyControls::Video{
                  .position = std::chrono::milliseconds(qint64(std::llround(state.time * 1000))),
                  .rate = state.rate,
                  .playing = state.playing})
            : std::nullopt);
    Q_EMIT playbackReported(state);
}

void LecturePage::pressKey(P::PlayerKey key)
{
    if (m_study)
        m_study->pressKey(key);
}

bool LecturePage::handleBack()
{
    return m_study && m_study->leaveFullScreen();
}

void LecturePage::showKeys()
{
    if (m_study)
        m_study->showKeys();
}

LecturePage::~LecturePage()
{
    if (m_study)
        m_study->setFullScreen(false);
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
    // A Tab stop: a screen reader names it by the page's title.
    AccessibleRole::set(m_container, QAccessible::Grouping);
    m_container->setAccessibleName(m_title);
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

} // namespace velarin
