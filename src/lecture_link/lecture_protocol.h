#pragma once
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QUrl>
#include <optional>

class QKeyEvent;
#include <variant>

namespace velarin {

// The client and its lecture helper (velarin-lecture) talk over the helper's standard input
// and output, one JSON object per line.
//
//   client -> helper  {"open": url, "title": t, "start": s, "playerKeys": true}
//                                                   the page to show (once, first); "start"
//                                                   (optional) is the saved position of its video
//                                                   in seconds; "playerKeys" (optional) makes it
//                                                   a lecture's player: the player's keys pressed
//                                                   in it go to the client, not to the page
//                     {"show": "embedded"|"window"} show the page inside the client's container,
//                                                   or as a window of its own, brought to the front
//                     {"id": n, "answer": "allow"|"deny"|"none"}   to a permission request
//                     {"play": "toggle"|true|false} the page's video plays or pauses
//                     {"seekBy": s} / {"seekTo": s} moves the video by s seconds (either way) /
//                                                   to s seconds
//                     {"rate": r}                  the video's playback rate (pitch kept)
//                     {"close": true}              the page is closed; the helper ends
//   helper -> client  {"winId": n}                 the page's native window, not yet shown
//                     {"loading": bool}
//                     {"error": {"code": c, "message": m|null}}
//                     {"permission": name, "id": n} the page asks; the client answers
//                     {"windowRefused": true}      the page asked for a window; none opened
//                     {"back": true}               Esc or Alt+Left inside the page
//                     {"position": s}              where the page's video stands, in seconds:
//                                                   every few seconds while it plays, when it
//                                                   pauses or is moved, and as the page closes
//                     {"playback": {"video": b, "time": s, "rate": r, "playing": b}}
//                                                   the video's state as it changes; "video":
//                                                   false (nothing else) while the page has none
//                                                   the helper can reach
//                     {"key": name}                a player key pressed inside the page (not
//                                                   in one of its text fields); see PlayerKey
//                     {"closed": true}             the helper is ending
//
// Each side writes and reads the typed messages below; a line that is not one of them (not a
// JSON object, no known key, a value of the wrong type) reads as nothing.
namespace LectureProtocol {

// Client -> helper.
struct Open
{
    QString url;
    QString title;
    std::optional<double> start; // seconds; a bad value on the line reads as none
    bool playerKeys = false;     // a bad value on the line reads as false: the page keeps its keys
    bool operator==(const Open&) const = default;
};
struct Show
{
    bool embedded = true;
    bool operator==(const Show&) const = default;
};
enum class Answer { None, Deny, Allow };
struct PermissionAnswer
{
    int id = 0;
    Answer answer = Answer::None;
    bool operator==(const PermissionAnswer&) const = default;
};
struct Close
{
    bool operator==(const Close&) const = default;
};
// Plays (true), pauses (false) or does the other one (none).
struct Play
{
    std::optional<bool> playing;
    bool operator==(const Play&) const = default;
};
struct Seek
{
    double seconds = 0;    // to this moment, or by this much (negative: back)
    bool relative = false; // by, not to
    bool operator==(const Seek&) const = default;
};
struct Rate
{
    double rate = 1;
    bool operator==(const Rate&) const = default;
};
using ToHelper = std::variant<Open, Show, PermissionAnswer, Close, Play, Seek, Rate>;

// Helper -> client.
struct WindowReady
{
    qint64 winId = 0;
    bool operator==(const WindowReady&) const = default;
};
struct Loading
{
    bool loading = false;
    bool operator==(const Loading&) const = default;
};
struct Error
{
    QString code;
    std::optional<QString> message;
    bool operator==(const Error&) const = default;
};
struct PermissionRequest
{
    int id = 0;
    QString name;
    bool operator==(const PermissionRequest&) const = default;
};
struct WindowRefused
{
    bool operator==(const WindowRefused&) const = default;
};
struct Back
{
    bool operator==(const Back&) const = default;
};
struct Position
{
    double seconds = 0;
    bool operator==(const Position&) const = default;
};
struct Playback
{
    bool video = false; // without one, the rest is as below
    double time = 0;
    double rate = 1;
    bool playing = false;
    bool operator==(const Playback&) const = default;
};
// The keys of the lecture's player, wherever they are pressed.
enum class PlayerKey {
    PlayPause,  // Space, K
    Back,       // Left: 5 s back, in either language
    Forward,    // Right
    BackFar,    // J: 10 s
    ForwardFar, // L
    Faster,     // Shift+. (>)
    Slower,     // Shift+, (<)
    Note,       // N: a note at the current moment
    FullScreen, // F
    Help,       // ?: the sheet of these keys
};
struct Key
{
    PlayerKey key = PlayerKey::PlayPause;
    bool operator==(const Key&) const = default;
};
struct Closed
{
    bool operator==(const Closed&) const = default;
};
using FromHelper = std::variant<WindowReady, Loading, Error, PermissionRequest, WindowRefused, Back,
                                Position, Closed, Playback, Key>;

// Visits a message with one lambda per kind: std::visit(Overloaded{...}, message).
template <class... Fs> struct Overloaded : Fs...
{
    using Fs::operator()...;
};
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

inline constexpr QLatin1StringView kOpen{"open"};
inline constexpr QLatin1StringView kTitle{"title"};
inline constexpr QLatin1StringView kShow{"show"};
inline constexpr QLatin1StringView kEmbedded{"embedded"};
inline constexpr QLatin1StringView kWindow{"window"};
inline constexpr QLatin1StringView kPermission{"permission"};
inline constexpr QLatin1StringView kId{"id"};
inline constexpr QLatin1StringView kAnswer{"answer"};
inline constexpr QLatin1StringView kAllow{"allow"};
inline constexpr QLatin1StringView kDeny{"deny"};
inline constexpr QLatin1StringView kNone{"none"};
inline constexpr QLatin1StringView kClose{"close"};
inline constexpr QLatin1StringView kWinId{"winId"};
inline constexpr QLatin1StringView kLoading{"loading"};
inline constexpr QLatin1StringView kError{"error"};
inline constexpr QLatin1StringView kCode{"code"};
inline constexpr QLatin1StringView kMessage{"message"};
inline constexpr QLatin1StringView kWindowRefused{"windowRefused"};
inline constexpr QLatin1StringView kBack{"back"};
inline constexpr QLatin1StringView kClosed{"closed"};
inline constexpr QLatin1StringView kStart{"start"};
inline constexpr QLatin1StringView kPosition{"position"};
inline constexpr QLatin1StringView kPlay{"play"};
inline constexpr QLatin1StringView kToggle{"toggle"};
inline constexpr QLatin1StringView kSeekBy{"seekBy"};
inline constexpr QLatin1StringView kSeekTo{"seekTo"};
inline constexpr QLatin1StringView kRate{"rate"};
inline constexpr QLatin1StringView kPlayback{"playback"};
inline constexpr QLatin1StringView kVideo{"video"};
inline constexpr QLatin1StringView kTime{"time"};
inline constexpr QLatin1StringView kPlaying{"playing"};
inline constexpr QLatin1StringView kKey{"key"};
inline constexpr QLatin1StringView kPlayerKeys{"playerKeys"};

// The largest position taken, in seconds (over 11 days): beyond any lecture, far inside qint64.
inline constexpr double kMaxSeconds = 1e6;
// The playback rates taken; the player offers fewer.
inline constexpr double kMinRate = 0.25;
inline constexpr double kMaxRate = 4;

// The helper's command-line option naming one address root; given once per root.
inline constexpr QLatin1StringView kRootOption{"root"};

// The error code of an address the helper refuses to open.
inline constexpr QLatin1StringView kRefusedCode{"AddressRefused"};

// A typed message as its JSON object, and back (nullopt for anything else).
QJsonObject toJson(const ToHelper& message);
QJsonObject toJson(const FromHelper& message);
std::optional<ToHelper> toHelper(const QJsonObject& object);
std::optional<FromHelper> fromHelper(const QJsonObject& object);

// A typed message as one line, and one received line as a typed message.
QByteArray encode(const ToHelper& message);
QByteArray encode(const FromHelper& message);
std::optional<ToHelper> decodeToHelper(const QByteArray& line);
std::optional<FromHelper> decodeFromHelper(const QByteArray& line);

// The framing: the object as one compact line ending in '\n'; one received line (its '\n'
// may be there) as an object, nullopt unless it is a JSON object.
QByteArray encode(const QJsonObject& message);
std::optional<QJsonObject> decode(const QByteArray& line);
// A position in seconds ("start", "position"): a finite number from 0 to kMaxSeconds;
// nullopt for anything else (a text, null, a negative or out-of-range number).
std::optional<double> seconds(const QJsonValue& value);

// The player key a key press is (Qt::Key and its modifiers), nullopt for any other.
std::optional<PlayerKey> playerKey(int key, Qt::KeyboardModifiers modifiers);
// The same for a key event, the way the client's widgets and the helper's page read keys: by
// the character the key gives or, where that is no Latin one (an Arabic layout gives Arabic
// letters on K, J, L, N, F and "؟" on Shift+/), by the key's place on the keyboard.
std::optional<PlayerKey> playerKey(const QKeyEvent& event);
// A player key's name on the line ("playPause", ...), and back.
QLatin1StringView keyName(PlayerKey key);
std::optional<PlayerKey> keyFrom(const QJsonValue& value);

// Whether the helper may show `url`: http or https, no user name or password, no ".." or
// backslash in its path, and under one of `roots` (same scheme, host and port; its path inside
// the root's path).
bool isAllowed(const QUrl& url, const QList<QUrl>& roots);

} // namespace LectureProtocol

} // namespace velarin
