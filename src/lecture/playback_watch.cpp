/*
 * Polls the page's video with a script and turns the answers into position reports. start() begins
 * a timer; each poll() runs the script, its result reaches take(), and take() decides whether
 * report() sends the position. m_start is handed to the script until the script says it has moved
 * the video. m_seen holds the last position read and m_reported the last one sent; unreported()
 * gives m_seen when the two differ.
 */
#include "playback_watch.h"

#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <cmath>

#include "core/logging.h"

namespace {

// Finds the video (frames of other origins give no document), moves it to `start` once its
// metadata is there (start < 0: nowhere) and says where it stands.
constexpr const char* kPollScript = R"((function (start, restartWithin) {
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
  }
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
          playing: !video.paused && !video.ended, moved: moved};
})(%1, %2))";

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
    if (m_timer.isActive())
        return;
    m_timer.start();
    poll();
}

std::optional<double> PlaybackWatch::unreported() const
{
    // With 10.0 sent and 10.6 seen last this gives 10.6; with nothing seen, or both equal, it
    // gives none.
    if (m_seen && (!m_reported || *m_seen != *m_reported))
        return m_seen;
    return std::nullopt;
}

void PlaybackWatch::poll()
{
    // One script at a time: a page slow to answer gets no second one until take() has cleared
    // m_polling.
    if (!m_page || m_polling)
        return;
    m_polling = true;
    // A start of 83.5 is written as 83.500, and no start as -1.000, which moves nothing. In a 600
    // second video a start of 590 or more goes to 0, while 589 is kept.
    const QString script = QString::fromLatin1(kPollScript)
                               .arg(m_start ? *m_start : -1.0, 0, 'f', 3)
                               .arg(kRestartWithinSeconds);
    // Called with an invalid value when the page goes first.
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [self = QPointer<PlaybackWatch>(this)](const QVariant& result) {
                              // The answer can come after this object is gone; the pointer is null
                              // then.
                              if (self)
                                  self->take(result);
                          });
}

void PlaybackWatch::take(const QVariant& result)
{
    // Cleared before any return below, or polling would stop for good.
    m_polling = false;
    const QVariantMap seen = result.toMap();
    if (seen.isEmpty())
        return;
    if (!seen.value(QStringLiteral("video")).toBool()) {
        if (!m_toldNoVideo && !m_hadVideo)
            qCInfo(lcUi) << "lecture helper: the page has no video it can reach (none, or only "
                            "in another site's frame); its position is not kept";
        m_toldNoVideo = true;
        return;
    }
    if (!m_hadVideo && m_toldNoVideo)
        qCInfo(lcUi) << "lecture helper: the page's video has appeared; its position is kept";
    m_hadVideo = true;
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
        // The move is done once; later polls pass no start, so the student can move the video
        // freely.
        m_start.reset();
    }
    const std::optional<double> before = m_seen;
    m_seen = time;
    const bool playing = seen.value(QStringLiteral("playing")).toBool();
    const bool jumped = before && std::abs(time - *before) > kJumpSeconds;
    const bool moreThanASecond = !m_reported || std::abs(time - *m_reported) >= 1;
    // The first position always goes out. After 10.0 was sent, a pause at 12.4 is sent at once and
    // not repeated; a pause at 10.6 is less than a second away and is left to unreported(); steady
    // play is sent once five seconds have passed.
    if (!m_reported ||
        (moreThanASecond && (!playing || jumped || m_sinceReport.hasExpired(kReportEveryMs))))
        report(time);
}

void PlaybackWatch::report(double seconds)
{
    m_reported = seconds;
    m_sinceReport.start();
    Q_EMIT position(seconds);
}
