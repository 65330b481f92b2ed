#include "widgets/frame/lecture_page.h"

#include <QEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

#include "core/logging.h"
#include "core/translation.h"
#include "lecture_link/lecture_process.h"
#include "student/lecture_positions.h"
#include "student/student_store.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/style/text_styles.h"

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
    m_process->open(url, title, start);
}

LecturePage::~LecturePage()
{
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
