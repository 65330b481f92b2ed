#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <optional>

#include "lecture_link/lecture_protocol.h"

class QWebEnginePage;

namespace velarin {

// Follows the video of a loaded page from a script world of its own (the page's scripts
// neither see nor change it): the page's first <video>, or one inside a frame of the same
// origin. Once the video's metadata is there it moves it to the start position, unless that
// lies within kRestartWithinSeconds of the end (or beyond it): then the lecture starts over.
// From then on it reports where the video stands: every kReportEveryMs while it plays, and
// when it stops or is moved; and its whole state (time, rate, playing) as it changes, for the
// client's player. It plays, pauses, moves and speeds the video as the client says (the pitch
// kept). Without a video it can reach it does nothing, says so and logs that once.
class PlaybackWatch : public QObject
{
    Q_OBJECT
public:
    PlaybackWatch(QWebEnginePage* page, std::optional<double> start, QObject* parent = nullptr);

    // Polls the page from now on (once it has loaded).
    void start();
    // The position last seen that was not reported yet, for the report as the page closes.
    std::optional<double> unreported() const;

    // Applies a player command to the video (none: nothing happens) and looks again at once.
    void play(std::optional<bool> playing);
    void seek(const LectureProtocol::Seek& seek);
    void setRate(double rate);

    static constexpr int kPollMs = 500;
    static constexpr int kReportEveryMs = 5000;
    static constexpr double kRestartWithinSeconds = 10;

Q_SIGNALS:
    void position(double seconds);
    void playback(const LectureProtocol::Playback& state);

private:
    void poll();
    void take(const QVariant& result);
    void report(double seconds);
    void command(const QString& name, double value);
    void tell(const LectureProtocol::Playback& state);

    QPointer<QWebEnginePage> m_page;
    QTimer m_timer;
    std::optional<double> m_start; // until the video has been moved there
    std::optional<double> m_seen;
    std::optional<double> m_reported;
    std::optional<LectureProtocol::Playback> m_told; // the state last said
    bool m_lookAgain = false;                        // a command ran while a look was on its way
    QElapsedTimer m_sinceReport;
    bool m_polling = false;
    bool m_toldNoVideo = false;
    bool m_hadVideo = false;
};

} // namespace velarin
