/*
 * Polls a web page's video with injected JavaScript and turns the answers into signals. Each timer
 * tick runs a script through poll(), whose asynchronous result comes back to take(); that settles
 * the start position, tells the player state when it has changed and decides whether the position
 * is due for a report. Player commands run a second script and then ask for a fresh look. At most
 * one look is under way at a time.
 */
#include "playback_watch.h"

#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <cmath>
#include <utility>

#include "core/logging.h"

namespace velarin {

namespace {

// Finds the page's video: frames of other origins give no document.
constexpr const char* kFindVideo = R"(
  function find(doc) {
    var video = doc.querySelector('video');
    if (video)
      return video;
    var frames = doc.querySelectorAll('iframe, frame');
    for (var i = 0; i < frames.length; ++i) {
      var inner = null;
      try { inner = frames[i].contentDocument; } catch (e) { inner = null; }
      var found = inner ? find(inner) : null;
      if (found)
        return found;
    }
    return null;
  })";

// Moves the video to `start` once its metadata is there (start < 0: nowhere) and says where
// it stands.
constexpr const char* kPollScript = R"((function (start, restartWithin) {%1
  var video = find(document);
  if (!video)
    return {video: false};
  var moved = '';
  if (start >= 0 && video.readyState >= 1) {
    if (isFinite(video.duration) && start >= video.duration - restartWithin) {
      video.currentTime = 0;
      moved = 'restart';
    } else {
      video.currentTime = start;
      moved = 'start';
    }
  }
  return {video: true, ready: video.readyState >= 1, time: video.currentTime,
          rate: video.playbackRate, playing: !video.paused && !video.ended, moved: moved};
})(%2, %3))";

// One player command; a rejected play() (the engine's autoplay rule) leaves the video paused.
constexpr const char* kCommandScript = R"((function (command, value) {%1
  var video = find(document);
  if (!video)
    return false;
  function play() { var p = video.play(); if (p) p.catch(function () {}); }
  function clamp(t) {
    var end = isFinite(video.duration) ? video.duration : t;
    return Math.max(0, Math.min(end, t));
  }
  if (command === 'toggle') {
    if (video.paused || video.ended) play(); else video.pause();
  } else if (command === 'play') {
    play();
  } else if (command === 'pause') {
    video.pause();
  } else if (command === 'by') {
    video.currentTime = clamp(video.currentTime + value);
  } else if (command === 'to') {
    video.currentTime = clamp(value);
  } else if (command === 'rate') {
    video.preservesPitch = true;
    video.defaultPlaybackRate = value;
    video.playbackRate = value;
  }
  return true;
})('%2', %3))";

// A time change this small is not said again (the state goes out twice a second while it plays).
constexpr double kTellWithinSeconds = 0.25;

// A jump between two polls larger than this (while playing) is the video being moved.
constexpr double kJumpSeconds = 2;

} // namespace

PlaybackWatch::PlaybackWatch(QWebEnginePage* page, std::optional<double> start, QObject* parent)
    : QObject(parent), m_page(page), m_start(start)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &PlaybackWatch::poll);
}

void PlaybackWatch::start()
{
    // A second call keeps the running timer; otherwise the first look happens now, not kPollMs
    // later.
    if (m_timer.isActive())
        return;
    m_timer.start();
    poll();
}

// Compares exactly, so it also yields the small remainder take() holds back: reported 40, last
// seen 40.6 gives 40.6, though they differ by less than a second.
std::optional<double> PlaybackWatch::unreported() const
{
    if (m_seen && (!m_reported || *m_seen != *m_reported))
        return m_seen;
    return std::nullopt;
}

void PlaybackWatch::poll()
{
    // One look at a time: m_start is cleared only in take(), so an overlapping look would carry it
    // again and pull the video back to the start position.
    if (!m_page || m_polling)
        return;
    m_polling = true;
    // No start position goes out as -1, which the script reads as no move. Each arg() fills the
    // lowest remaining placeholder, so their order has to match the script's.
    const QString script = QString::fromLatin1(kPollScript)
                               .arg(QLatin1String(kFindVideo))
                               .arg(m_start ? *m_start : -1.0, 0, 'f', 3)
                               .arg(kRestartWithinSeconds);
    // Called with an invalid value when the page goes first.
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [self = QPointer<PlaybackWatch>(this)](const QVariant& result) {
                              if (self)
                                  self->take(result);
                          });
}

void PlaybackWatch::play(std::optional<bool> playing)
{
    command(playing ? (*playing ? QStringLiteral("play") : QStringLiteral("pause"))
                    : QStringLiteral("toggle"),
            0);
}

void PlaybackWatch::seek(const LectureProtocol::Seek& seek)
{
    command(seek.relative ? QStringLiteral("by") : QStringLiteral("to"), seek.seconds);
}

void PlaybackWatch::setRate(double rate)
{
    command(QStringLiteral("rate"), rate);
}

// The name is put between quotes in the script as it is, so it must be one of the script's plain
// command words.
void PlaybackWatch::command(const QString& name, double value)
{
    if (!m_page)
        return;
    const QString script = QString::fromLatin1(kCommandScript)
                               .arg(QLatin1String(kFindVideo), name)
                               .arg(value, 0, 'f', 3);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [self = QPointer<PlaybackWatch>(this), name](const QVariant& done) {
                              if (!self)
                                  return;
                              if (!done.toBool())
                                  qCInfo(lcUi).noquote()
                                      << "lecture helper: no video for the player's" << name;
                              // Says the new state without waiting for the next look.
                              if (self->m_polling)
                                  self->m_lookAgain = true;
                              else if (self->m_timer.isActive())
                                  self->poll();
                          });
}

// Measures against the last state told, not the last seen, so small steps add up: after 10.0 a
// look at 10.2 is held back and one at 10.3 goes out. A change of video, playing or rate goes out
// at once.
void PlaybackWatch::tell(const LectureProtocol::Playback& state)
{
    if (m_told && m_told->video == state.video && m_told->playing == state.playing &&
        m_told->rate == state.rate && std::abs(m_told->time - state.time) < kTellWithinSeconds)
        return;
    m_told = state;
    Q_EMIT playback(state);
}

void PlaybackWatch::take(const QVariant& result)
{
    m_polling = false;
    // A command finished while this look was under way, so the answer may predate it. Another look
    // is queued, and this result is still used.
    if (std::exchange(m_lookAgain, false))
        QTimer::singleShot(0, this, &PlaybackWatch::poll);
    const QVariantMap seen = result.toMap();
    if (seen.isEmpty())
        return;
    if (!seen.value(QStringLiteral("video")).toBool()) {
        tell({});
        if (!m_toldNoVideo && !m_hadVideo)
            qCInfo(lcUi) << "lecture helper: the page has no video it can reach (none, or only "
                            "in another site's frame); its position is not kept";
        m_toldNoVideo = true;
        return;
    }
    if (!m_hadVideo && m_toldNoVideo)
        qCInfo(lcUi) << "lecture helper: the page's video has appeared; its position is kept";
    m_hadVideo = true;
    // Without metadata the script could not move the video yet; m_start stays for a later look.
    if (!seen.value(QStringLiteral("ready")).toBool())
        return;
    const double time = seen.value(QStringLiteral("time")).toDouble();
    if (!std::isfinite(time) || time < 0)
        return;
    const QString moved = seen.value(QStringLiteral("moved")).toString();
    if (!moved.isEmpty()) {
        if (moved == QLatin1String("restart"))
            qCInfo(lcUi) << "lecture helper: the saved position" << *m_start
                         << "is at the video's end; it starts over";
        else
            qCInfo(lcUi) << "lecture helper: the video resumes at" << time;
        // Kept any longer, it would move the video again on the next look. In a 600 s video a
        // start of 590 restarts at 0, while 589 is used as it is.
        m_start.reset();
    }
    const std::optional<double> before = m_seen;
    m_seen = time;
    const bool playing = seen.value(QStringLiteral("playing")).toBool();
    const double rate = seen.value(QStringLiteral("rate")).toDouble();
    // With a rate or time outside these limits the client's decoder would drop the whole message,
    // so none is sent; the position is still handled below.
    if (std::isfinite(rate) && rate >= LectureProtocol::kMinRate &&
        rate <= LectureProtocol::kMaxRate && time <= LectureProtocol::kMaxSeconds)
        tell({.video = true, .time = time, .rate = rate, .playing = playing});
    // Play at double speed covers about 1 s between looks, below the limit; going from 12 to 60
    // counts as a jump.
    const bool jumped = before && std::abs(time - *before) > kJumpSeconds;
    const bool moreThanASecond = !m_reported || std::abs(time - *m_reported) >= 1;
    // The first position goes out at once. Later ones must differ by a second or more and also
    // find the video stopped, moved or the interval over: after a report at 20, a pause at 22 is
    // reported now, while plain playing waits.
    if (!m_reported ||
        (moreThanASecond && (!playing || jumped || m_sinceReport.hasExpired(kReportEveryMs))))
        report(time);
}

// Sets the value and the clock together, so the clock is running whenever m_reported holds a
// value.
void PlaybackWatch::report(double seconds)
{
    m_reported = seconds;
    m_sinceReport.start();
    Q_EMIT position(seconds);
}

} // namespace velarin
