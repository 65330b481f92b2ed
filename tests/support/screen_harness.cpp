/*
 * Sets up an AppContext whose addresses derive from one loopback root, shows a window with a
 * Navigator in it, and lets tests wait and sign in. Waiting runs the event loop, so replies and
 * queued events are handled meanwhile. The context, window and navigator are built once in the
 * constructor and shared by every helper.
 */
#include "screen_harness.h"

#include "test_env.h"
#include "wait_idle.h"

#include <QApplication>
#include <QCoroTask>
#include <QTest>
#include <QVBoxLayout>

#include "api/home_data_source.h"
#include "app/app_context.h"
#include "models/auth/login_model.h"
#include "models/main_api_model.h"
#include "state/home_bloc.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"

namespace velarin {

ScreenHarness::ScreenHarness(const QUrl& serviceRoot, const QString& deviceId,
                             const QString& platform)
{
    AppConfig config;
    config.serviceRoot = serviceRoot;
    config.placeholderImageUrl =
        serviceRoot.resolved(QUrl(QStringLiteral("images/placeholder.jpg")));
    // Lecture media, thumbnails and pages come from the same loopback server.
    config.youtubeLinkRoot = serviceRoot.resolved(QUrl(QStringLiteral("media/")));
    config.youtubeImageRoot = serviceRoot;
    config.videoPageRoot = serviceRoot.resolved(QUrl(QStringLiteral("video/")));
    config.youtubeEmbedRoot = serviceRoot.resolved(QUrl(QStringLiteral("embed/")));
    config.probePort = serviceRoot.port();
    config.requestTimeoutSeconds = 5;
    config.keychainService = QStringLiteral("velarin-test-screens");
    config.deviceId = deviceId;
    config.platform = platform;
    config.lectureHelper = QString::fromUtf8(kLectureBinary);
    m_context = std::make_unique<AppContext>(config);
    auto launcher = std::make_unique<RecordingLauncher>();
    // The raw pointer is taken before the move, which leaves the local unique_ptr empty; it is
    // good only while the context keeps this launcher.
    m_launcher = launcher.get();
    m_context->setUrlLauncher(std::move(launcher));

    auto* layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent: addWidget() hands it to m_window, which then deletes it.
    m_navigator = new Navigator;
    layout->addWidget(m_navigator);
    m_context->rootNavigator = m_navigator;
    resize(800, 700);
    m_window.show();
}

ScreenHarness::~ScreenHarness()
{
    // Pages and dialogs go before the context they read.
    while (m_navigator->count())
        delete m_navigator->widget(0);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &m_window && w->inherits("QDialog"))
            delete w;
    // Runs still waiting for a reply get up to three seconds to end. The members then go in
    // reverse order of declaration, so the window is gone before the context.
    waitIdle(3000);
}

HomeBloc& ScreenHarness::bloc()
{
    return m_context->homeBloc();
}

ScreenContext ScreenHarness::screens()
{
    return m_context->screens();
}

Page* ScreenHarness::top() const
{
    return m_navigator->top();
}

QString ScreenHarness::topClass() const
{
    Page* page = top();
    // The class name alone, without its namespace.
    return page ? QString::fromLatin1(page->metaObject()->className())
                      .section(QStringLiteral("::"), -1)
                : QString();
}

void ScreenHarness::resize(int width, int height)
{
    m_window.resize(width, height);
    // Handles the events the new size has queued, so a test can look at the result as soon as this
    // returns.
    QCoreApplication::processEvents();
}

bool ScreenHarness::waitFor(const std::function<bool()>& cond, int timeoutMs)
{
    return QTest::qWaitFor(cond, timeoutMs);
}

bool ScreenHarness::waitIdle(int timeoutMs)
{
    return waitBlocIdle(bloc(), timeoutMs);
}

bool ScreenHarness::signIn(const QString& email, const QString& password)
{
    HomeDataSource source(m_context->httpManager());
    // Blocks this function but not the event loop, which the reply needs to arrive.
    const ApiResult<SignedIn> signedIn =
        QCoro::waitFor(source.login(email, password, m_context->config().deviceId, QString()));
    // A refused login leaves both the session and the state machine as they were.
    if (!signedIn)
        return false;
    // The token is stored before the event is added, so whatever handles OnLogin already finds it
    // in the session.
    m_context->session().token = signedIn->token;
    bloc().add(OnLogin{signedIn->student});
    return waitIdle();
}

} // namespace velarin
