#pragma once
#include "widgets/frame/page.h"

namespace velarin {

class ActionButton;
class ElidedLabel;
class ImageCache;
class NumberDisplay;
class PlayerStage;
class VideoPlayerController;
class VideoPlayerView;
struct AppConfig;

// The academy's how-to-register video on the mobile builds, on the app's player. Full
// screen hides the app bar and gives the whole window to the video; the dark bar over the
// video (title and a back arrow) shows with the player's controls, and its arrow, like
// Esc, leaves full screen.
class HowRegisterScreen : public Page
{
    Q_OBJECT
public:
    HowRegisterScreen(const AppConfig& config, ImageCache& pictures, const NumberDisplay& numbers,
                      QString videoCode, QWidget* parent = nullptr);
    ~HowRegisterScreen() override;

    const QString& videoCode() const { return m_videoCode; }
    VideoPlayerController* controller() const { return m_controller; }
    VideoPlayerView* player() const { return m_player; }
    ActionButton* topBackButton() const { return m_topBack; }

    bool isFullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);

    bool handleBack() override;

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void retranslate();

    QString m_videoCode;
    VideoPlayerController* m_controller;
    VideoPlayerView* m_player;
    PlayerStage* m_stage;
    ElidedLabel* m_topTitle;
    ActionButton* m_topBack;
    bool m_fullScreen = false;
    Qt::WindowStates m_windowStateBefore = Qt::WindowNoState;
};

} // namespace velarin
