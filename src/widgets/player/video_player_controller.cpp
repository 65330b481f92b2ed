/*
 * Drives one media engine and holds back what it cannot take yet: an early seek or rate waits here
 * until the engine reports that it can seek. Engine signals update the flags and the error text,
 * then go out as changed(), after which listeners read the state back. Nothing is loaded until
 * initialize() or changeSource() is called. Once dispose() has freed the engine, a null m_backend
 * turns later calls into no-ops.
 */
#include "widgets/player/video_player_controller.h"

#include "core/logging.h"
#include "widgets/player/video_player_backend.h"

namespace velarin {

VideoPlayerController::VideoPlayerController(const QUrl& source, PlayerOptions options,
                                             QObject* parent)
    : QObject(parent), m_source(source), m_options(options), m_backend(VideoPlayerBackend::create())
{
    VideoPlayerBackend* b = m_backend.get();
    connect(b, &VideoPlayerBackend::positionChanged, this, &VideoPlayerController::changed);
    connect(b, &VideoPlayerBackend::durationChanged, this, &VideoPlayerController::changed);
    connect(b, &VideoPlayerBackend::seekableChanged, this, &VideoPlayerController::onSeekable);
    connect(b, &VideoPlayerBackend::playingChanged, this, [this](bool playing) {
        keepAwake(playing && m_options.keepAwake);
        Q_EMIT changed();
    });
    connect(b, &VideoPlayerBackend::pictureShown, this, [this] {
        if (m_pictureShown)
            return;
        m_pictureShown = true;
        Q_EMIT pictureShown();
        Q_EMIT changed();
    });
    connect(b, &VideoPlayerBackend::ended, this, [this] {
        if (m_options.loop && m_backend) {
            m_backend->setPosition(0);
            m_backend->play();
        }
        Q_EMIT changed();
    });
    connect(b, &VideoPlayerBackend::failed, this, [this](const QString& message) {
        // An empty message is replaced because canPlay() recognises a failure by a non-empty error
        // text.
        m_error = message.isEmpty() ? QStringLiteral("error") : message;
        Q_EMIT failed(m_error);
        Q_EMIT changed();
    });
}

VideoPlayerController::~VideoPlayerController()
{
    dispose();
}

// Connect listeners before this call: an engine may report a failure from within setSource(), as
// UnavailableBackend does.
void VideoPlayerController::initialize()
{
    if (!m_backend)
        return;
    m_backend->setSource(m_source);
    if (m_options.autoPlay)
        m_backend->play();
}

void VideoPlayerController::play()
{
    if (m_backend)
        m_backend->play();
}

void VideoPlayerController::pause()
{
    if (m_backend)
        m_backend->pause();
}

void VideoPlayerController::dispose()
{
    if (!m_backend)
        return;
    keepAwake(false);
    m_backend->stop();
    // Disconnected before it is destroyed, so nothing the engine emits on its way out reaches this
    // object.
    m_backend->disconnect(this);
    m_backend.reset();
    m_pendingSeek.reset();
}

void VideoPlayerController::changeSource(const QUrl& source)
{
    if (!m_backend)
        return;
    // The old state is cleared before setSource(), which may fail at once; clearing afterwards
    // would wipe the new error. m_rate stays, for onSeekable() to apply.
    m_source = source;
    m_ready = false;
    m_pictureShown = false;
    m_error.clear();
    m_pendingSeek.reset();
    m_backend->setSource(source);
    if (m_options.autoPlay)
        m_backend->play();
    Q_EMIT changed();
}

void VideoPlayerController::seekTo(qint64 ms)
{
    if (!m_backend)
        return;
    // Only the latest early seek survives: 5000 followed by 9000 leaves 9000.
    m_pendingSeek = ms;
    if (m_backend->isSeekable())
        applyPendingSeek();
}

void VideoPlayerController::setRate(double rate)
{
    if (!m_backend || rate <= 0)
        return;
    m_rate = rate;
    if (m_backend->isSeekable())
        applyRate();
    Q_EMIT changed();
}

qint64 VideoPlayerController::position() const
{
    return m_backend ? m_backend->position() : 0;
}

qint64 VideoPlayerController::duration() const
{
    return m_backend ? m_backend->duration() : 0;
}

bool VideoPlayerController::isPlaying() const
{
    return m_backend && m_backend->isPlaying();
}

void VideoPlayerController::onSeekable(bool seekable)
{
    if (!seekable)
        return;
    // ready() goes out only the first time a source turns seekable, while a waiting seek and the
    // rate are handled each time.
    if (!m_ready) {
        m_ready = true;
        Q_EMIT ready();
    }
    applyPendingSeek();
    applyRate();
    Q_EMIT changed();
}

void VideoPlayerController::applyPendingSeek()
{
    if (!m_backend || !m_pendingSeek)
        return;
    const qint64 ms = *m_pendingSeek;
    // Cleared before the call, so a slot run from within setPosition() finds no seek still
    // pending.
    m_pendingSeek.reset();
    m_backend->setPosition(ms);
}

void VideoPlayerController::applyRate()
{
    // A new source starts at 1, so an m_rate of 1.5 differs and is sent again.
    if (m_backend && m_backend->playbackRate() != m_rate)
        m_backend->setPlaybackRate(m_rate);
}

void VideoPlayerController::keepAwake(bool on)
{
    // The desktop build has no screen lock to hold off; the mobile builds hold a wake lock
    // here.
    if (on == m_awake)
        return;
    m_awake = on;
    qCDebug(lcUi) << "keep awake" << on;
}

} // namespace velarin
