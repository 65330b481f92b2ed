#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QWebEnginePage>
#include <optional>

#include "lecture_link/lecture_protocol.h"

class QWebEngineLoadingInfo;
class QWebEngineProfile;

namespace velarin {

class GuardedWebPage;
class LectureView;
class PlaybackWatch;
class KeysFollowFocus;
class PlayerKeys;

// The helper's side of the lecture page (see lecture_link/lecture_protocol.h): opens the one
// address it is given when it lies under the roots, in an off-the-record profile, and reports its
// native window, its loading, its failures and its permission requests as messages; shows
// the window when the client says how, and ends when the client closes it or goes away.
// It moves the page's video to the start position it is given and reports where the video
// stands (PlaybackWatch), once more as the page closes; it plays, moves and speeds the video as
// the client says, and says the player keys pressed in the page (PlayerKeys).
// A failed preparation (the address refused, the render process not starting or dying
// before the first load ends, the address failing to load) is reported as an error.
class LectureHost : public QObject
{
    Q_OBJECT
public:
    explicit LectureHost(QList<QUrl> roots, QObject* parent = nullptr);
    ~LectureHost() override;

    void handle(const LectureProtocol::ToHelper& message);
    // Closes the page and ends (also when the client is gone); says so once.
    void finish();

Q_SIGNALS:
    void send(const LectureProtocol::FromHelper& message);
    // Everything is closed: the process may end.
    void done();

private:
    void open(const LectureProtocol::Open& message);
    void show(const LectureProtocol::Show& how);
    void answer(const LectureProtocol::PermissionAnswer& message);
    void fail(const QString& code, const std::optional<QString>& message);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void release();

    QList<QUrl> m_roots;
    QWebEngineProfile* m_profile = nullptr;
    GuardedWebPage* m_page = nullptr;
    LectureView* m_view = nullptr;
    PlaybackWatch* m_watch = nullptr;
    PlayerKeys* m_keys = nullptr;
    KeysFollowFocus* m_focus = nullptr; // while embedded (X11)
    // Permission requests waiting for the client's answer, by their id.
    QHash<int, std::pair<QUrl, QWebEnginePage::Feature>> m_asked;
    int m_nextId = 1;
    bool m_opened = false;
    bool m_preparing = false;
    bool m_finished = false;
};

} // namespace velarin
