#include "player/multimedia_player_backend.h"

#include <QAudioOutput>
#include <QGraphicsScene>
#include <QGraphicsVideoItem>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

#include "core/logging.h"

namespace velarin {

// The player and the audio output are children of this object; the video item has no parent, so
// the destructor has to settle who deletes it.
MultimediaPlayerBackend::MultimediaPlayerBackend(QObject* parent)
    : VideoPlayerBackend(parent), m_player(new QMediaPlayer(this)), m_audio(new QAudioOutput(this)),
      m_item(new QGraphicsVideoItem)
{
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_item);
    connect(m_player, &QMediaPlayer::positionChanged, this, &VideoPlayerBackend::positionChanged);
    connect(m_player, &QMediaPlayer::durationChanged, this, &VideoPlayerBackend::durationChanged);
    connect(m_player, &QMediaPlayer::seekableChanged, this,
            &MultimediaPlayerBackend::updateSeekable);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                Q_EMIT playingChanged(state == QMediaPlayer::PlayingState);
            });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                // Seekability depends on the media status too, so it is worked out again even when
                // the player's own seekable flag has not changed.
                updateSeekable();
                if (status == QMediaPlayer::EndOfMedia)
                    Q_EMIT ended();
                else if (status == QMediaPlayer::InvalidMedia)
                    Q_EMIT failed(m_player->errorString());
            });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& message) {
                if (error == QMediaPlayer::NoError)
                    return;
                qCWarning(lcUi).noquote() << "player:" << message;
                Q_EMIT failed(message);
            });
    connect(m_item->videoSink(), &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) {
                if (m_pictureShown || !frame.isValid())
                    return;
                m_pictureShown = true;
                Q_EMIT pictureShown();
            });
}

MultimediaPlayerBackend::~MultimediaPlayerBackend()
{
    m_player->stop();
    // The player is a child and is deleted only after this body, so it must let go of the item
    // before the item may be deleted.
    m_player->setVideoOutput(nullptr);
    // A scene owns the items added to it and deletes them itself; deleting here is only for an
    // item outside a scene.
    if (m_item && !m_item->scene())
        delete m_item.data();
}

void MultimediaPlayerBackend::setSource(const QUrl& url)
{
    m_pictureShown = false;
    m_player->setSource(url);
    // The new pipeline plays at normal speed while the player still reports the last rate,
    // and takes a rate equal to the one it reports as no change.
    m_player->setPlaybackRate(1);
}

QUrl MultimediaPlayerBackend::source() const
{
    return m_player->source();
}

void MultimediaPlayerBackend::play()
{
    m_player->play();
}

void MultimediaPlayerBackend::pause()
{
    m_player->pause();
}

void MultimediaPlayerBackend::stop()
{
    m_player->stop();
}

bool MultimediaPlayerBackend::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

bool MultimediaPlayerBackend::isSeekable() const
{
    return m_seekable;
}

void MultimediaPlayerBackend::updateSeekable()
{
    // GStreamer reports seekable while the pipeline is still settling (LoadedMedia after
    // the first buffering) and drops a seek made then; it takes one once buffered.
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    // A seekable player in LoadedMedia gives false and in BufferedMedia true; a later stall gives
    // false again. EndOfMedia counts, so seeking back after the end stays possible.
    const bool seekable = m_player->isSeekable() && (status == QMediaPlayer::BufferedMedia ||
                                                     status == QMediaPlayer::EndOfMedia);
    // Two player signals lead here, so only a real change is announced.
    if (seekable == m_seekable)
        return;
    m_seekable = seekable;
    Q_EMIT seekableChanged(seekable);
}

void MultimediaPlayerBackend::setPosition(qint64 ms)
{
    m_player->setPosition(ms);
}

qint64 MultimediaPlayerBackend::position() const
{
    return m_player->position();
}

qint64 MultimediaPlayerBackend::duration() const
{
    return m_player->duration();
}

void MultimediaPlayerBackend::setPlaybackRate(double rate)
{
    // GStreamer changes the rate by a seek, so it takes the same media as a seek does (not a
    // WebM streamed over HTTP under Qt 6.4). Its audio chain has no time-stretching element:
    // the pitch follows the rate.
    m_player->setPlaybackRate(rate);
}

double MultimediaPlayerBackend::playbackRate() const
{
    return m_player->playbackRate();
}

QGraphicsItem* MultimediaPlayerBackend::videoItem()
{
    return m_item.data();
}

void MultimediaPlayerBackend::setPictureSize(const QSizeF& size)
{
    if (!m_item)
        return;
    m_item->setPos(0, 0);
    m_item->setSize(size);
}

} // namespace velarin
