#pragma once
#include <QJsonObject>
#include <QList>
#include <QUrl>
#include <optional>

// The client and its lecture helper (velarin-lecture) talk over the helper's standard input
// and output, one JSON object per line.
//
//   client -> helper  {"open": url, "title": t, "start": s}   the page to show (once, first);
//                                                   "start" (optional) is the saved position of
//                                                   its video in seconds
//                     {"show": "embedded"|"window"} show the page inside the client's container,
//                                                   or as a window of its own, brought to the front
//                     {"id": n, "answer": "allow"|"deny"|"none"}   to a permission request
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
//                     {"closed": true}             the helper is ending
namespace LectureProtocol {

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

// The largest position taken, in seconds (over 11 days): beyond any lecture, far inside qint64.
inline constexpr double kMaxSeconds = 1e6;

// The helper's command-line option naming one address root; given once per root.
inline constexpr QLatin1StringView kRootOption{"root"};

// The error code of an address the helper refuses to open.
inline constexpr QLatin1StringView kRefusedCode{"AddressRefused"};

// The message as one compact line ending in '\n'.
QByteArray encode(const QJsonObject& message);
// One received line (its '\n' may be there); nullopt unless it is a JSON object.
std::optional<QJsonObject> decode(const QByteArray& line);
// A position in seconds ("start", "position"): a finite number from 0 to kMaxSeconds;
// nullopt for anything else (a text, null, a negative or out-of-range number).
std::optional<double> seconds(const QJsonValue& value);

// Whether the helper may show `url`: http or https, no user name or password, no ".." or
// backslash in its path, and under one of `roots` (same scheme, host and port; its path inside
// the root's path).
bool isAllowed(const QUrl& url, const QList<QUrl>& roots);

} // namespace LectureProtocol
