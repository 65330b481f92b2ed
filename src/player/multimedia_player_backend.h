#pragma once
#include <QPointer>

#include "widgets/player/video_player_backend.h"

class QAudioOutput;
class QGraphicsVideoItem;
class QMediaPlayer;

namespace velarin {

// The player engine on QtMultimedia (GStreamer on Linux): a QMediaPlayer drawing into a
// QGraphicsVideoItem, so overlays and grab() see the picture (a QVideoWidget grabs blank).
class MultimediaPlayerBackend : public VideoPlayerBackend
{
    Q_OBJECT
public:
    explicit MultimediaPlayerBackend(QObject* parent = nullptr);
    ~MultimediaPlayerBackend() override;

    void setSource(const QUrl& url) override;
    QUrl source() const override;
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;
    bool isSeekable() const override;
    void setPosition(qint64 ms) override;
    qint64 position() const override;
    qint64 duration() const override;
    void setPlaybackRate(double rate) override;
    double playbackRate() const override;
    QGraphicsItem* videoItem() override;
    void setPictureSize(const QSizeF& size) override;

private:
    void updateSeekable();

    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    // Owned here until a scene takes it; the scene then owns it.
    QPointer<QGraphicsVideoItem> m_item;
    bool m_pictureShown = false;
    bool m_seekable = false;
};

} // namespace velarin
