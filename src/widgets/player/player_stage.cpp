#include "widgets/player/player_stage.h"

#include <QResizeEvent>

#include "widgets/player/video_player_controller.h"
#include "widgets/player/video_player_view.h"

PlayerStage::PlayerStage(VideoPlayerView* player, QWidget* parent)
    : QWidget(parent), m_player(player)
{
    setObjectName(QStringLiteral("playerStage"));
    player->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PlayerStage::setFullScreen(bool on)
{
    m_fullScreen = on;
    setAutoFillBackground(on);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    QSizePolicy policy = sizePolicy();
    policy.setVerticalPolicy(on ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    setSizePolicy(policy);
    updateGeometry();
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
    if (!m_fullScreen) {
        m_player->setGeometry(0, 0, w, w * 9 / 16);
        return;
    }
    QSize fit(w, w * 9 / 16);
    if (fit.height() > height())
        fit = QSize(height() * 16 / 9, height());
    m_player->setGeometry((w - fit.width()) / 2, (height() - fit.height()) / 2, fit.width(),
                          fit.height());
}
