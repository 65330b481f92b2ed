#pragma once
#include <QPointer>
#include <QWidget>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QProgressBar;
class QSlider;
class QTimer;

namespace velarin {

class ActionButton;
class ImageCache;
class NumberDisplay;
class NetworkPictureView;
class VideoPlayerController;
class WatermarkOverlay;

// The picture of a VideoPlayerController in a 16:9 frame, with, from bottom to top: the
// video, the thumbnail covering the frame until the first picture shows, the watermark (if
// set), then the player's own controls: an optional top bar, the play/pause button, the
// seek slider, the time and the full-screen button. The controls hide again a while after
// they were shown (a click, the mouse or the keyboard shows them); the thin progress line
// along the bottom always shows. A video that cannot play shows a notice in the frame.
class VideoPlayerView : public QWidget
{
    Q_OBJECT
public:
    VideoPlayerView(VideoPlayerController* controller, ImageCache& pictures,
                    const NumberDisplay& numbers, QWidget* parent = nullptr);

    VideoPlayerController* controller() const { return m_controller; }

    void setThumbnailUrl(const QString& url);
    NetworkPictureView* thumbnail() const { return m_thumbnail; }
    bool showsThumbnail() const;

    // The bar along the top of the frame (the view takes it). With followsControls it hides
    // with the controls; otherwise it always shows.
    void setTopBar(QWidget* bar, bool followsControls = false);
    QWidget* topBar() const { return m_topBar; }

    // Makes the watermark layer (the first call) and sets its text.
    void setWaterMark(const QString& text);
    WatermarkOverlay* watermark() const { return m_watermark; }

    // 0 keeps the controls up.
    void setControlsHideDelay(int ms);
    bool controlsShown() const;
    void showControls();

    void setFullScreenButtonVisible(bool visible);
    void setFullScreen(bool on); // only changes the button's face
    ActionButton* fullScreenButton() const { return m_fullScreen; }
    ActionButton* playButton() const { return m_play; }
    QProgressBar* progressLine() const { return m_progress; }
    QLabel* errorNotice() const { return m_error; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {640, 360}; }

Q_SIGNALS:
    void fullScreenRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void attachPicture();
    void refresh();
    void onPicture();
    void hideControls();
    void retranslate();
    void layoutLayers();

    QPointer<VideoPlayerController> m_controller;
    const NumberDisplay& m_numbers;
    QGraphicsView* m_view;
    QGraphicsScene* m_scene;
    NetworkPictureView* m_thumbnail;
    WatermarkOverlay* m_watermark = nullptr;
    QWidget* m_topBar = nullptr;
    bool m_topBarFollows = false;
    QWidget* m_controls;
    ActionButton* m_play;
    QSlider* m_slider;
    QLabel* m_time;
    ActionButton* m_fullScreen;
    QProgressBar* m_progress;
    QLabel* m_error;
    QTimer* m_hide;
    bool m_isFullScreen = false;
    bool m_sliderHeld = false;
};

} // namespace velarin
