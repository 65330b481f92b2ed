#include "widgets/player/video_player_backend.h"

#include "widgets/player/player_module.h"

namespace velarin {

namespace {

VideoPlayerBackend::Factory& factory()
{
    static VideoPlayerBackend::Factory f;
    return f;
}

// Stands in when the player module cannot be loaded: every video fails at once with the
// reason, so the player shows its notice instead of a frame that never plays.
class UnavailableBackend : public VideoPlayerBackend
{
public:
    explicit UnavailableBackend(QString reason) : m_reason(std::move(reason)) {}

    void setSource(const QUrl& url) override
    {
        m_source = url;
        Q_EMIT failed(m_reason);
    }
    QUrl source() const override { return m_source; }
    void play() override { Q_EMIT failed(m_reason); }
    void pause() override {}
    void stop() override {}
    bool isPlaying() const override { return false; }
    bool isSeekable() const override { return false; }
    void setPosition(qint64) override {}
    qint64 position() const override { return 0; }
    qint64 duration() const override { return 0; }
    void setPlaybackRate(double) override {}
    double playbackRate() const override { return 1; }
    QGraphicsItem* videoItem() override { return nullptr; }

private:
    QString m_reason;
    QUrl m_source;
};

} // namespace

std::unique_ptr<VideoPlayerBackend> VideoPlayerBackend::create()
{
    if (factory())
        return factory()();
    QString error;
    if (PlayerModule* module = Player::module(&error))
        return module->createBackend();
    return std::make_unique<UnavailableBackend>(
        QStringLiteral("the video player could not be loaded: ") + error);
}

void VideoPlayerBackend::setFactory(Factory f)
{
    factory() = std::move(f);
}

} // namespace velarin
