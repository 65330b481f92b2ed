#pragma once
#include <QWidget>

namespace velarin {

class VideoPlayerView;

// Holds a player (and takes it) at the largest 16:9 that fits: along the top at full width
// (centred on black when the page gives less height than that), or in full screen centred on
// black, taking all the room it is given.
class PlayerStage : public QWidget
{
    Q_OBJECT
public:
    explicit PlayerStage(VideoPlayerView* player, QWidget* parent = nullptr);

    void setFullScreen(bool on);
    bool isFullScreen() const { return m_fullScreen; }

    bool hasHeightForWidth() const override { return !m_fullScreen; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    VideoPlayerView* m_player;
    bool m_fullScreen = false;
};

} // namespace velarin
