#pragma once
#include <QList>
#include <QPointer>
#include <QStringList>

#include "widgets/player/video_player_backend.h"

namespace velarin {

// A scripted player engine: the test says when the media can seek, when its picture shows,
// how far it played. Like the real engine it drops a seek that comes before the media can
// seek. install() makes every new player use one; uninstall() restores QtMultimedia.
class FakePlayerBackend : public VideoPlayerBackend
{
    Q_OBJECT
public:
    static void install();
    static void uninstall();
    // Every engine made since install(), oldest first (null once deleted).
    static QList<QPointer<FakePlayerBackend>>& made();
    static FakePlayerBackend* last();
    // The calls of every engine, in order, ending with "released" when one is deleted.
    static QStringList& journal();

    ~FakePlayerBackend() override { journal() << QStringLiteral("released"); }

    void setSource(const QUrl& url) override;
    QUrl source() const override { return m_source; }
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    bool isSeekable() const override { return m_seekable; }
    void setPosition(qint64 ms) override;
    qint64 position() const override { return m_position; }
    qint64 duration() const override { return m_duration; }
    // Like the real engine, a new source plays at normal speed until given a rate again.
    void setPlaybackRate(double rate) override;
    double playbackRate() const override { return m_rate; }
    QGraphicsItem* videoItem() override { return nullptr; }

    // Scripted events.
    void becomeSeekable(qint64 durationMs = qint64{15} * 60 * 1000);
    void showPicture() { Q_EMIT pictureShown(); }
    void advance(qint64 ms);
    void fail(const QString& message) { Q_EMIT failed(message); }

    // "setSource <url>", "play", "pause", "stop", "seek <ms>", "dropped seek <ms>",
    // "rate <rate>".
    QStringList calls;

private:
    void record(const QString& call)
    {
        calls << call;
        journal() << call;
    }

    QUrl m_source;
    bool m_playing = false;
    bool m_seekable = false;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    double m_rate = 1;
};

} // namespace velarin
