/*
 * Keeps a video player at 16:9 in whatever room the layout gives. Resizes and full-screen changes
 * both end in place(), which sizes and positions the player.
 */
#include "widgets/player/player_stage.h"

#include <QResizeEvent>

#include "widgets/player/video_player_controller.h"
#include "widgets/player/video_player_view.h"
#include "widgets/style/role_palette.h"

namespace velarin {

namespace {

// Room enough for the picture and the player's controls when the page is short.
constexpr int kMinimumHeight = 160;

} // namespace

PlayerStage::PlayerStage(VideoPlayerView* player, QWidget* parent)
    : QWidget(parent), m_player(player)
{
    setObjectName(QStringLiteral("playerStage"));
    player->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumHeight(kMinimumHeight);
    RolePalette::set(this, QPalette::Window, ColorRole::Video);
}

void PlayerStage::setFullScreen(bool on)
{
    // Set before updateGeometry, because hasHeightForWidth reads it when the layout asks again.
    m_fullScreen = on;
    QSizePolicy policy = sizePolicy();
    policy.setVerticalPolicy(on ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    setSizePolicy(policy);
    updateGeometry();
    // Called directly, since the stage may keep its size and then get no resize event.
    place();
}

QSize PlayerStage::sizeHint() const
{
    return m_player->sizeHint();
}

void PlayerStage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void PlayerStage::place()
{
    const int w = width();
    // Full width is tried first. In a room of 1600 by 600 it would need a height of 900, so the
    // height decides instead: 1066 by 600, placed 267 from the left.
    QSize fit(w, w * 9 / 16);
    if (fit.height() > height())
        fit = QSize(height() * 16 / 9, height());
    // Below the player the page shows, unless in full screen; beside it, black.
    setAutoFillBackground(m_fullScreen || fit.width() < w);
    m_player->setGeometry((w - fit.width()) / 2, m_fullScreen ? (height() - fit.height()) / 2 : 0,
                          fit.width(), fit.height());
}

} // namespace velarin
