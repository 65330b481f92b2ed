#pragma once
#include <QList>
#include <QObject>
#include <QUrl>
#include <optional>

#include "lecture_link/lecture_protocol.h"

class QProcess;
class QTimer;

namespace velarin {

// The lecture helper (velarin-lecture) of one page, seen from the client: starts `program`
// with the address roots, hands it the address and turns its messages
// (lecture_link/lecture_protocol.h) into signals. A helper that cannot start, does not answer in
// time or ends without being asked is reported through failed() with a code and a message for the
// student, and logged. Deleting this closes the helper without waiting for it: it ends by itself,
// or is killed a few seconds later.
class LectureProcess : public QObject
{
    Q_OBJECT
public:
    LectureProcess(QString program, QList<QUrl> roots, QObject* parent = nullptr);
    ~LectureProcess() override;

    // `start`: the saved position of the page's video, in seconds; `playerKeys`: the page is a
    // lecture's player, whose keys pressed inside it come back through keyPressed().
    void open(const QString& url, const QString& title, std::optional<qint64> start = {},
              bool playerKeys = false);
    // Shows the page inside the client (after embedding its window) or as its own window.
    void show(bool embedded);
    void answer(int id, LectureProtocol::Answer answer);
    // The page's video: plays (true), pauses (false) or does the other (none); moves to or by
    // `seconds`; plays at `rate`. Nothing happens without a video.
    void play(std::optional<bool> playing = {});
    void seek(double seconds, bool relative);
    void setRate(double rate);
    void close();
    // Closes the helper and lets it end under `keeper`, still reporting (its position as the
    // page closes); deletes itself once the helper has ended, killing it after kCloseGraceMs.
    void closeUnder(QObject* keeper);

    // The helper's process id while it runs, else 0.
    qint64 processId() const;

    // How long the helper may take to report its window, and to end after close().
    static constexpr int kStartDeadlineMs = 30000;
    static constexpr int kCloseGraceMs = 5000;

Q_SIGNALS:
    void windowReady(quintptr winId);
    void loadingChanged(bool loading);
    void failed(const QString& code, const std::optional<QString>& message);
    void permissionRequested(int id, const QString& name);
    void windowRefused();
    void backRequested();
    // Where the page's video stands, in whole seconds (a bad value from the helper is dropped).
    void positionReported(qint64 seconds);
    // The video's state as it changes (whether the page has one, its time, rate and playing).
    void playbackReported(const LectureProtocol::Playback& state);
    // A player key pressed inside the page.
    void keyPressed(LectureProtocol::PlayerKey key);
    // The helper closed the page without being asked (the student closed its own window).
    void closedByHelper();
    // The helper is not running (it never started, or ended without being asked); its
    // window has gone with it.
    void stopped();

private:
    void send(const LectureProtocol::ToHelper& message);
    void readMessages();
    void dispatch(const LectureProtocol::FromHelper& message);
    void onFinished(int exitCode, int exitStatus);
    void onStartFailed();
    void fail(const QString& code, const QString& message);

    QString m_program;
    QList<QUrl> m_roots;
    QProcess* m_process;
    QTimer* m_deadline;
    bool m_closing = false;
    bool m_closedSaid = false;
    bool m_failed = false;
};

} // namespace velarin
