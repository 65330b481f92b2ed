#pragma once
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

namespace velarin {

class VideoPlayerBackend;

struct PlayerOptions
{
    bool autoPlay = true;
    bool loop = false;
    // Keep the screen awake while playing (a no-op on the desktop build).
    bool keepAwake = true;
};

// One video at a time: made from a direct media address, prepared at once, playing on its
// own when autoPlay is set. A seek asked for before the video can seek waits for it (the
// engine drops a seek that comes too early); so does the playback rate, which every later
// source is given too. Released once; calls after that do nothing.
class VideoPlayerController : public QObject
{
    Q_OBJECT
public:
    explicit VideoPlayerController(const QUrl& source, PlayerOptions options = {},
                                   QObject* parent = nullptr);
    ~VideoPlayerController() override;

    // Starts preparing the source (and playing it with autoPlay).
    void initialize();
    void play();
    void pause();
    // Stops and frees the engine; safe to call again.
    void dispose();
    // Loads another address in place (playing it with autoPlay); a pending seek is dropped.
    void changeSource(const QUrl& source);
    // Seeks now when the video can seek, else as soon as it can.
    void seekTo(qint64 ms);
    // The speed of this source and of every later one, from when each can seek.
    void setRate(double rate);

    QUrl source() const { return m_source; }
    qint64 position() const;
    qint64 duration() const;
    bool isPlaying() const;
    bool isReady() const { return m_ready; }
    // Ready and not failed: the student can play, seek and change its speed.
    bool canPlay() const { return m_backend && m_ready && m_error.isEmpty(); }
    // The rate asked for (1 until setRate).
    double rate() const { return m_rate; }
    bool isDisposed() const { return !m_backend; }
    bool hasPicture() const { return m_pictureShown; }
    QString errorString() const { return m_error; }
    std::optional<qint64> pendingSeek() const { return m_pendingSeek; }
    VideoPlayerBackend* backend() const { return m_backend.get(); }

Q_SIGNALS:
    // Any change: position, duration, playing, readiness, picture, error.
    void changed();
    // The current source can seek (once per source).
    void ready();
    // The first picture of the current source is shown.
    void pictureShown();
    void failed(const QString& message);

private:
    void onSeekable(bool seekable);
    void applyPendingSeek();
    void applyRate();
    void keepAwake(bool on);

    QUrl m_source;
    PlayerOptions m_options;
    std::unique_ptr<VideoPlayerBackend> m_backend;
    std::optional<qint64> m_pendingSeek;
    double m_rate = 1;
    bool m_ready = false;
    bool m_pictureShown = false;
    bool m_awake = false;
    QString m_error;
};

} // namespace velarin
