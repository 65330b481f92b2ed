/*
 * Imitates a player engine by keeping its source, position, duration, rate and flags in memory and
 * emitting the signals a player listens for. Control calls are recorded both in the engine's own
 * list and in a journal shared by all engines, while becomeSeekable() and advance() play the part
 * of the media. install() has to come before the player under test is made, since its factory is
 * what registers new engines.
 */
#include "fake_player_backend.h"

namespace velarin {

void FakePlayerBackend::install()
{
    // Both lists are static and outlive the engines, so entries from an earlier test are dropped
    // here.
    made().clear();
    journal().clear();
    VideoPlayerBackend::setFactory([] {
        auto backend = std::make_unique<FakePlayerBackend>();
        made().append(backend.get());
        return backend;
    });
}

void FakePlayerBackend::uninstall()
{
    VideoPlayerBackend::setFactory({});
    made().clear();
}

QList<QPointer<FakePlayerBackend>>& FakePlayerBackend::made()
{
    static QList<QPointer<FakePlayerBackend>> list;
    return list;
}

QStringList& FakePlayerBackend::journal()
{
    static QStringList list;
    return list;
}

FakePlayerBackend* FakePlayerBackend::last()
{
    // Null as well when the newest engine has been deleted, because the QPointer clears itself.
    return made().isEmpty() ? nullptr : made().last().data();
}

void FakePlayerBackend::setSource(const QUrl& url)
{
    record(QStringLiteral("setSource ") + url.toString());
    m_source = url;
    m_position = 0;
    m_duration = 0;
    m_rate = 1;
    m_playing = false;
    // Seeks are dropped from here until becomeSeekable(); the signal is sent only if the previous
    // source could seek.
    if (m_seekable) {
        m_seekable = false;
        Q_EMIT seekableChanged(false);
    }
}

void FakePlayerBackend::play()
{
    record(QStringLiteral("play"));
    // A repeated call is recorded but sends no second signal.
    if (!m_playing) {
        m_playing = true;
        Q_EMIT playingChanged(true);
    }
}

void FakePlayerBackend::pause()
{
    record(QStringLiteral("pause"));
    if (m_playing) {
        m_playing = false;
        Q_EMIT playingChanged(false);
    }
}

void FakePlayerBackend::stop()
{
    record(QStringLiteral("stop"));
    m_position = 0;
    if (m_playing) {
        m_playing = false;
        Q_EMIT playingChanged(false);
    }
}

void FakePlayerBackend::setPosition(qint64 ms)
{
    // Position and signal are left alone, and the different wording lets a test tell a lost seek
    // from one that took effect.
    if (!m_seekable) {
        record(QStringLiteral("dropped seek %1").arg(ms));
        return;
    }
    record(QStringLiteral("seek %1").arg(ms));
    m_position = ms;
    Q_EMIT positionChanged(ms);
}

void FakePlayerBackend::setPlaybackRate(double rate)
{
    record(QStringLiteral("rate %1").arg(rate));
    m_rate = rate;
}

void FakePlayerBackend::becomeSeekable(qint64 durationMs)
{
    m_duration = durationMs;
    Q_EMIT durationChanged(durationMs);
    // Set after the duration, so a handler of seekableChanged can already read the length.
    m_seekable = true;
    Q_EMIT seekableChanged(true);
}

void FakePlayerBackend::advance(qint64 ms)
{
    m_position += ms;
    Q_EMIT positionChanged(m_position);
}

} // namespace velarin
