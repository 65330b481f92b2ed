/*
 * Plays one video, picked by its code, in a stage that can take over the whole window. The
 * constructor makes the controller, the view on it and a top bar with its own back arrow, then
 * hands the view to the stage. Every way into or out of full screen goes through setFullScreen,
 * which keeps the app bar, stage, player and window state in step. Playback pauses when the page
 * is hidden or left by back, and the controller is disposed of with the page.
 */
#include "screens/about/how_register_screen.h"

#include <QEvent>
#include <QHBoxLayout>

#include "core/app_config.h"
#include "core/translation.h"
#include "screens/courses/video_addresses.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/elided_label.h"
#include "widgets/frame/app_bar.h"
#include "widgets/player/player_stage.h"
#include "widgets/player/video_player_controller.h"
#include "widgets/player/video_player_view.h"
#include "widgets/style/icons.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

constexpr int kControlsHideMs = 2050;

} // namespace

HowRegisterScreen::HowRegisterScreen(const AppConfig& config, ImageCache& pictures,
                                     const NumberDisplay& numbers, QString videoCode,
                                     QWidget* parent)
    : Page(parent), m_videoCode(std::move(videoCode)), m_topTitle(new ElidedLabel({}, 1))
{
    setObjectName(QStringLiteral("howRegisterScreen"));
    setAppBar(new AppBar(Velarin::tr("How To Register?")))->showBackButton();

    // Uses the member, since the videoCode argument has already been moved from and may be empty.
    m_controller = new VideoPlayerController(QUrl(VideoAddresses::media(config, m_videoCode)),
                                             PlayerOptions{}, this);
    m_controller->initialize();
    m_player = new VideoPlayerView(m_controller, pictures, numbers);
    m_player->setThumbnailUrl(VideoAddresses::thumbnail(config, m_videoCode));
    m_player->setControlsHideDelay(kControlsHideMs);
    m_player->setFullScreenButtonVisible(true);
    // One request serves both directions, so the handler flips the present state.
    connect(m_player, &VideoPlayerView::fullScreenRequested, this,
            [this] { setFullScreen(!m_fullScreen); });

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("howToTopBar"));
    Theme::fillBackground(bar, ColorRole::Scrim);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 12, 2);
    m_topBack = Buttons::icon(Icons::backArrow(layoutDirection()), {}, ColorRole::OnColor, 20);
    m_topBack->setObjectName(QStringLiteral("howToBack"));
    // Outside full screen a click does nothing: this arrow leaves full screen and never the page.
    connect(m_topBack, &QAbstractButton::clicked, this, [this] {
        if (m_fullScreen)
            setFullScreen(false);
    });
    TextStyles::apply(m_topTitle, TextStyles::title().withRole(ColorRole::OnColor));
    row->addWidget(m_topBack);
    row->addWidget(m_topTitle, 1);
    m_player->setTopBar(bar, true);

    m_stage = new PlayerStage(m_player);
    setBody(m_stage);
    // Comes last because it writes to the app bar, the top title and the back button, which must
    // all exist by then.
    retranslate();
}

// Child widgets are still alive in this body, so the window can get its earlier state back before
// they go. Without that, closing the page in full screen would leave the window that way.
HowRegisterScreen::~HowRegisterScreen()
{
    if (m_fullScreen)
        setFullScreen(false);
    m_controller->dispose();
}

void HowRegisterScreen::setFullScreen(bool on)
{
    // Beyond saving work, this protects m_windowStateBefore: a second call with true would store
    // the full-screen state as the one to go back to.
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    appBar()->setVisible(!on);
    m_stage->setFullScreen(on);
    m_player->setFullScreen(on);
    // With no enclosing window, window() returns the page itself, and its state is then left
    // alone.
    if (QWidget* top = window(); top && top != this) {
        if (on) {
            m_windowStateBefore = top->windowState();
            // The flag is added to the present state. A maximized window keeps its maximized flag
            // meanwhile, and the saved value brings it back maximized.
            top->setWindowState(top->windowState() | Qt::WindowFullScreen);
        } else {
            top->setWindowState(m_windowStateBefore);
        }
    }
    m_player->showControls();
}

// Back works in two steps: the first call leaves full screen and returns true, the next pauses the
// video and returns false.
bool HowRegisterScreen::handleBack()
{
    if (m_fullScreen) {
        setFullScreen(false);
        return true;
    }
    m_controller->pause();
    return false;
}

void HowRegisterScreen::hideEvent(QHideEvent* event)
{
    Page::hideEvent(event);
    // Covers the ways of leaving the page that do not go through handleBack, so the sound does not
    // go on behind another page.
    m_controller->pause();
}

void HowRegisterScreen::retranslate()
{
    const QString title = Velarin::tr("How To Register?");
    appBar()->setTitle(title);
    m_topTitle->setText(title);
    m_topBack->setAccessibleName(Velarin::tr("Back"));
    m_topBack->setToolTip(Velarin::tr("Back"));
}

void HowRegisterScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The arrow has a direction of its own, so it is chosen again when the layout turns between
    // left-to-right and right-to-left.
    if (event->type() == QEvent::LayoutDirectionChange)
        m_topBack->setIcon(Icons::icon(Icons::backArrow(layoutDirection()), ColorRole::OnColor));
}

} // namespace velarin
