/*
 * Translates between typed messages and one-line JSON objects for both directions, and decides
 * which keys control the player and which addresses may open. Sending runs a message through
 * toJson() and encode(); receiving runs a line through decode(), then through toHelper() or
 * fromHelper(), which pick the message by the key present and check its values. A malformed
 * message comes back as an empty optional and the caller decides what to do about it, though a bad
 * optional field of Open is only ignored.
 */
#include "lecture_link/lecture_protocol.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QKeyEvent>
#include <cmath>

#include "core/logging.h"

namespace velarin {

namespace LectureProtocol {

namespace {

bool isWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Any scheme other than https gives 80, so callers check the scheme first.
int defaultPort(const QString& scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

// The decoded path would climb out of its root once a browser reads it: ".." segments,
// backslashes (read as slashes) and control characters (dropped before parsing).
bool mayEscape(const QString& path)
{
    for (const QChar c : path)
        if (c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    // Only a whole segment counts: /a/../b is refused, while /a..b passes.
    for (const QStringView segment : QStringView(path).split(QLatin1Char('/')))
        if (segment == QLatin1String(".."))
            return true;
    return false;
}

// A flag message's value: true, nothing else.
bool isSet(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}

// An explicit kNone is an answer of its own; an empty optional means the value was none of the
// three, which includes a value that is not a string.
std::optional<Answer> answerFrom(const QJsonValue& value)
{
    if (value == kAllow)
        return Answer::Allow;
    if (value == kDeny)
        return Answer::Deny;
    if (value == kNone)
        return Answer::None;
    return std::nullopt;
}

QLatin1StringView answerText(Answer answer)
{
    switch (answer) {
    case Answer::Allow:
        return kAllow;
    case Answer::Deny:
        return kDeny;
    case Answer::None:
        break;
    }
    return kNone;
}

// The address must be a string; the title may be missing, which gives an empty one, but not null
// or another type. Those faults refuse the message, while a bad start or keys flag is logged and
// ignored, so the page opens all the same.
std::optional<ToHelper> openFrom(const QJsonObject& object)
{
    const QJsonValue url = object.value(kOpen);
    const QJsonValue title = object.value(kTitle);
    if (!url.isString() || !(title.isString() || title.isUndefined()))
        return std::nullopt;
    Open open{.url = url.toString(), .title = title.toString(), .start = std::nullopt};
    if (object.contains(kStart)) {
        // The page still opens, from its beginning.
        open.start = seconds(object.value(kStart));
        if (!open.start)
            qCWarning(lcUi) << "lecture helper: a start position that is not one is ignored:"
                            << object.value(kStart);
    }
    if (object.contains(kPlayerKeys)) {
        const QJsonValue keys = object.value(kPlayerKeys);
        open.playerKeys = keys.toBool();
        if (!keys.isBool())
            qCWarning(lcUi) << "lecture helper: a player keys flag that is not one is ignored:"
                            << keys;
    }
    return open;
}

// The player's keys that a layout may give other characters (letters, Shift's symbols), by their
// place on the keyboard: the native code of the place and the key a US layout has there.
struct KeyPlace
{
    quint32 code;
    Qt::Key key;
};
#if defined(Q_OS_WIN)
// The scan code.
constexpr KeyPlace kKeyPlaces[] = {
    {0x25, Qt::Key_K}, {0x24, Qt::Key_J},     {0x26, Qt::Key_L},      {0x31, Qt::Key_N},
    {0x21, Qt::Key_F}, {0x33, Qt::Key_Comma}, {0x34, Qt::Key_Period}, {0x35, Qt::Key_Slash}};
#elif defined(Q_OS_MACOS)
// The virtual key code.
constexpr KeyPlace kKeyPlaces[] = {
    {0x28, Qt::Key_K}, {0x26, Qt::Key_J},     {0x25, Qt::Key_L},      {0x2d, Qt::Key_N},
    {0x03, Qt::Key_F}, {0x2b, Qt::Key_Comma}, {0x2f, Qt::Key_Period}, {0x2c, Qt::Key_Slash}};
#else
// The XKB key code (X11 and Wayland): the kernel's code plus 8.
constexpr KeyPlace kKeyPlaces[] = {{45, Qt::Key_K},      {44, Qt::Key_J},    {46, Qt::Key_L},
                                   {57, Qt::Key_N},      {41, Qt::Key_F},    {59, Qt::Key_Comma},
                                   {60, Qt::Key_Period}, {61, Qt::Key_Slash}};
#endif

// Must return the kind of code the platform's table holds. macOS events carry no usable scan code,
// so the virtual key code stands for the place there.
quint32 placeOf(const QKeyEvent& event)
{
#if defined(Q_OS_MACOS)
    return event.nativeVirtualKey();
#else
    return event.nativeScanCode();
#endif
}

// The one table for both directions, read by keyName() and keyFrom(). A PlayerKey without an entry
// would be sent nameless and dropped by the reader, so a new key needs its line here; a changed
// name must change in client and helper together.
constexpr std::pair<PlayerKey, QLatin1StringView> kKeyNames[] = {
    {PlayerKey::PlayPause, QLatin1StringView("playPause")},
    {PlayerKey::Back, QLatin1StringView("back")},
    {PlayerKey::Forward, QLatin1StringView("forward")},
    {PlayerKey::BackFar, QLatin1StringView("backFar")},
    {PlayerKey::ForwardFar, QLatin1StringView("forwardFar")},
    {PlayerKey::Faster, QLatin1StringView("faster")},
    {PlayerKey::Slower, QLatin1StringView("slower")},
    {PlayerKey::Note, QLatin1StringView("note")},
    {PlayerKey::FullScreen, QLatin1StringView("fullScreen")},
    {PlayerKey::Help, QLatin1StringView("help")},
};

// Both limits are themselves allowed. A rate outside them is refused, not clamped.
std::optional<double> rateFrom(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double rate = value.toDouble();
    if (!std::isfinite(rate) || rate < kMinRate || rate > kMaxRate)
        return std::nullopt;
    return rate;
}

// A relative move: a finite number of seconds either way, within kMaxSeconds.
std::optional<double> offsetFrom(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Compared by its size, so -10 moves back ten seconds; seconds() would refuse it.
    const double s = value.toDouble();
    if (!std::isfinite(s) || std::abs(s) > kMaxSeconds)
        return std::nullopt;
    return s;
}

// Three outcomes share one key: true plays, false pauses, and kToggle gives a Play whose own
// optional is empty. That is not the same as the empty result for a bad value.
std::optional<ToHelper> playFrom(const QJsonValue& value)
{
    if (value.isBool())
        return Play{.playing = value.toBool()};
    if (value == kToggle)
        return Play{.playing = std::nullopt};
    return std::nullopt;
}

std::optional<FromHelper> playbackFrom(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    const QJsonValue video = o.value(kVideo);
    if (!value.isObject() || !video.isBool())
        return std::nullopt;
    // Without a video the other fields are not read, matching the short form toJson() writes. With
    // one, a single bad field drops the whole state.
    if (!video.toBool())
        return Playback{};
    const std::optional<double> time = seconds(o.value(kTime));
    const std::optional<double> rate = rateFrom(o.value(kRate));
    const QJsonValue playing = o.value(kPlaying);
    if (!time || !rate || !playing.isBool())
        return std::nullopt;
    return Playback{.video = true, .time = *time, .rate = *rate, .playing = playing.toBool()};
}

// Only the code is required. A message that is null, missing or not a string becomes an empty
// optional, and the error itself still gets through.
std::optional<FromHelper> errorFrom(const QJsonValue& value)
{
    const QJsonValue code = value.toObject().value(kCode);
    if (!value.isObject() || !code.isString())
        return std::nullopt;
    const QJsonValue text = value.toObject().value(kMessage);
    return Error{.code = code.toString(),
                 .message = text.isString() ? std::optional(text.toString()) : std::nullopt};
}

} // namespace

// Each message is recognised by a key that toHelper() looks for, so the two change together.
// std::visit needs a lambda for each alternative, so a new message type does not compile until it
// has one.
QJsonObject toJson(const ToHelper& message)
{
    return std::visit(
        Overloaded{[](const Open& m) {
                       QJsonObject object{{kOpen, m.url}, {kTitle, m.title}};
                       if (m.start)
                           object.insert(kStart, *m.start);
                       if (m.playerKeys)
                           object.insert(kPlayerKeys, true);
                       return object;
                   },
                   [](const Show& m) {
                       return QJsonObject{{kShow, QString(m.embedded ? kEmbedded : kWindow)}};
                   },
                   [](const PermissionAnswer& m) {
                       return QJsonObject{{kId, m.id}, {kAnswer, QString(answerText(m.answer))}};
                   },
                   [](const Close&) {
                       return QJsonObject{{kClose, true}};
                   },
                   [](const Play& m) {
                       // An empty optional is written as kToggle, which playFrom() turns back.
                       return QJsonObject{
                           {kPlay, m.playing ? QJsonValue(*m.playing) : QJsonValue(kToggle)}};
                   },
                   [](const Seek& m) {
                       return QJsonObject{{m.relative ? kSeekBy : kSeekTo, m.seconds}};
                   },
                   [](const Rate& m) {
                       return QJsonObject{{kRate, m.rate}};
                   }},
        message);
}

QJsonObject toJson(const FromHelper& message)
{
    return std::visit(
        Overloaded{[](const WindowReady& m) {
                       return QJsonObject{{kWinId, m.winId}};
                   },
                   [](const Loading& m) {
                       return QJsonObject{{kLoading, m.loading}};
                   },
                   [](const Error& m) {
                       // A missing message is written as null, which errorFrom() reads back as
                       // empty.
                       return QJsonObject{
                           {kError,
                            QJsonObject{{kCode, m.code},
                                        {kMessage, m.message ? QJsonValue(*m.message)
                                                             : QJsonValue(QJsonValue::Null)}}}};
                   },
                   [](const PermissionRequest& m) {
                       return QJsonObject{{kPermission, m.name}, {kId, m.id}};
                   },
                   [](const WindowRefused&) {
                       return QJsonObject{{kWindowRefused, true}};
                   },
                   [](const Back&) {
                       return QJsonObject{{kBack, true}};
                   },
                   [](const Position& m) {
                       return QJsonObject{{kPosition, m.seconds}};
                   },
                   [](const Closed&) {
                       return QJsonObject{{kClosed, true}};
                   },
                   [](const Playback& m) {
                       if (!m.video)
                           return QJsonObject{{kPlayback, QJsonObject{{kVideo, false}}}};
                       return QJsonObject{{kPlayback, QJsonObject{{kVideo, true},
                                                                  {kTime, m.time},
                                                                  {kRate, m.rate},
                                                                  {kPlaying, m.playing}}}};
                   },
                   [](const Key& m) {
                       return QJsonObject{{kKey, QString(keyName(m.key))}};
                   }},
        message);
}

// The first known key decides, in the order tested. A bad value under it ends in an empty result
// without trying the later keys, and extra keys are ignored: an object with both kOpen and kClose
// is an Open or nothing.
std::optional<ToHelper> toHelper(const QJsonObject& object)
{
    if (object.contains(kOpen))
        return openFrom(object);
    if (object.contains(kShow)) {
        const QJsonValue how = object.value(kShow);
        if (how == kEmbedded || how == kWindow)
            return Show{.embedded = how == kEmbedded};
        return std::nullopt;
    }
    if (object.contains(kAnswer)) {
        const QJsonValue id = object.value(kId);
        const std::optional<Answer> answer = answerFrom(object.value(kAnswer));
        if (!id.isDouble() || !answer)
            return std::nullopt;
        return PermissionAnswer{.id = id.toInt(), .answer = *answer};
    }
    if (object.contains(kClose))
        return isSet(object.value(kClose)) ? std::optional<ToHelper>(Close{}) : std::nullopt;
    if (object.contains(kPlay))
        return playFrom(object.value(kPlay));
    if (object.contains(kSeekBy)) {
        const std::optional<double> by = offsetFrom(object.value(kSeekBy));
        return by ? std::optional<ToHelper>(Seek{.seconds = *by, .relative = true}) : std::nullopt;
    }
    if (object.contains(kSeekTo)) {
        const std::optional<double> to = seconds(object.value(kSeekTo));
        return to ? std::optional<ToHelper>(Seek{.seconds = *to, .relative = false}) : std::nullopt;
    }
    if (object.contains(kRate)) {
        const std::optional<double> rate = rateFrom(object.value(kRate));
        return rate ? std::optional<ToHelper>(Rate{*rate}) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<FromHelper> fromHelper(const QJsonObject& object)
{
    if (object.contains(kWinId)) {
        // toInteger() keeps ids beyond 32 bits. A fraction such as 2.5 reads as 0, which
        // LectureProcess treats as no window.
        const QJsonValue id = object.value(kWinId);
        return id.isDouble() ? std::optional<FromHelper>(WindowReady{id.toInteger()})
                             : std::nullopt;
    }
    if (object.contains(kLoading)) {
        const QJsonValue loading = object.value(kLoading);
        return loading.isBool() ? std::optional<FromHelper>(Loading{loading.toBool()})
                                : std::nullopt;
    }
    if (object.contains(kError))
        return errorFrom(object.value(kError));
    if (object.contains(kPermission)) {
        const QJsonValue name = object.value(kPermission);
        const QJsonValue id = object.value(kId);
        if (!name.isString() || !id.isDouble())
            return std::nullopt;
        return PermissionRequest{.id = id.toInt(), .name = name.toString()};
    }
    // For messages that carry nothing but their key: the value has to be true, or the message is
    // dropped.
    const auto flag = [&object](QLatin1StringView key, FromHelper message) {
        return isSet(object.value(key)) ? std::optional(std::move(message)) : std::nullopt;
    };
    if (object.contains(kWindowRefused))
        return flag(kWindowRefused, WindowRefused{});
    if (object.contains(kBack))
        return flag(kBack, Back{});
    if (object.contains(kPosition)) {
        const std::optional<double> s = seconds(object.value(kPosition));
        return s ? std::optional<FromHelper>(Position{*s}) : std::nullopt;
    }
    if (object.contains(kClosed))
        return flag(kClosed, Closed{});
    if (object.contains(kPlayback))
        return playbackFrom(object.value(kPlayback));
    if (object.contains(kKey)) {
        const std::optional<PlayerKey> key = keyFrom(object.value(kKey));
        return key ? std::optional<FromHelper>(Key{*key}) : std::nullopt;
    }
    return std::nullopt;
}

QByteArray encode(const ToHelper& message)
{
    return encode(toJson(message));
}

QByteArray encode(const FromHelper& message)
{
    return encode(toJson(message));
}

std::optional<ToHelper> decodeToHelper(const QByteArray& line)
{
    const std::optional<QJsonObject> object = decode(line);
    return object ? toHelper(*object) : std::nullopt;
}

// Text that is not JSON and an object that is no message look the same here; LectureProcess calls
// the two steps itself to tell them apart.
std::optional<FromHelper> decodeFromHelper(const QByteArray& line)
{
    const std::optional<QJsonObject> object = decode(line);
    return object ? fromHelper(*object) : std::nullopt;
}

// Compact output has no line breaks, and one inside a string is written as an escape, so the
// newline added here is the only one and marks the end of the message.
QByteArray encode(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// Trimming takes off the newline that QProcess::readLine() leaves on. Valid JSON that is not an
// object, such as an array, is refused too.
std::optional<QJsonObject> decode(const QByteArray& line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// For absolute positions: 0 and kMaxSeconds themselves pass, while -1 and the string "12" do not.
std::optional<double> seconds(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double s = value.toDouble();
    if (!std::isfinite(s) || s < 0 || s > kMaxSeconds)
        return std::nullopt;
    return s;
}

// Goes through the key twice: first the symbols that need Shift or come from it, then the keys
// that must be pressed without it. With an empty result PlayerKeys leaves the key press to the
// page.
std::optional<PlayerKey> playerKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's keys count as the others; any other modifier but Shift makes a shortcut
    // of something else.
    modifiers &= ~Qt::KeypadModifier;
    // Ctrl+K still has Ctrl after the mask and gives nothing; Left on the keypad has no modifier
    // left and goes on.
    if (modifiers & ~Qt::KeyboardModifiers(Qt::ShiftModifier))
        return std::nullopt;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // Shift+., Shift+, and Shift+/ arrive as >, < and ? on most layouts, as the bare keys on
    // some.
    switch (key) {
    // Taken with or without the Shift flag, since the symbol itself already says what was meant.
    case Qt::Key_Greater:
        return PlayerKey::Faster;
    case Qt::Key_Less:
        return PlayerKey::Slower;
    case Qt::Key_Question:
        return PlayerKey::Help;
    case Qt::Key_Period:
        return shift ? std::optional(PlayerKey::Faster) : std::nullopt;
    case Qt::Key_Comma:
        return shift ? std::optional(PlayerKey::Slower) : std::nullopt;
    case Qt::Key_Slash:
        return shift ? std::optional(PlayerKey::Help) : std::nullopt;
    default:
        break;
    }
    // The Shift combinations that count have returned above, so Shift+K or Shift+Space is not a
    // player key.
    if (shift)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_K:
        return PlayerKey::PlayPause;
    case Qt::Key_Left:
        return PlayerKey::Back;
    case Qt::Key_Right:
        return PlayerKey::Forward;
    case Qt::Key_J:
        return PlayerKey::BackFar;
    case Qt::Key_L:
        return PlayerKey::ForwardFar;
    case Qt::Key_N:
        return PlayerKey::Note;
    case Qt::Key_F:
        return PlayerKey::FullScreen;
    default:
        return std::nullopt;
    }
}

std::optional<PlayerKey> playerKey(const QKeyEvent& event)
{
    const int key = event.key();
    // The character comes first, so a rearranged Latin layout keeps K on its own K key and the
    // place is not consulted.
    if (const std::optional<PlayerKey> byCharacter = playerKey(key, event.modifiers()))
        return byCharacter;
    // A character of another script than Latin: read the key by its place instead.
    const bool otherScript = key > 0x7e && key < Qt::Key_Escape;
    // The range runs from above ~ (0x7e) up to Key_Escape, where Qt's special keys begin. Л is
    // 0x41b and goes on; X is 0x58 and F1 lies above the range, so both stop here. Accented Latin
    // letters fall inside it too.
    if (!otherScript)
        return std::nullopt;
    // With a Russian layout on Linux, Л sits at code 45, which the table gives as Key_K, so it
    // plays or pauses. The modifiers go along, so Shift at the Key_Period place means Faster.
    const quint32 place = placeOf(event);
    for (const KeyPlace& k : kKeyPlaces)
        if (k.code == place)
            return playerKey(k.key, event.modifiers());
    return std::nullopt;
}

QLatin1StringView keyName(PlayerKey key)
{
    for (const auto& [k, name] : kKeyNames)
        if (k == key)
            return name;
    return {};
}

std::optional<PlayerKey> keyFrom(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    // The name must match exactly, including its case.
    for (const auto& [k, name] : kKeyNames)
        if (value.toString() == name)
            return k;
    return std::nullopt;
}

// An address passes if it lies at or below one of the roots, with the same scheme, host and port.
// The path is compared in decoded form, and climbing segments are ruled out before a prefix is
// tested; otherwise /lecture/%2e%2e/x would match the root /lecture/ and open /x. Query and
// fragment are not looked at. With no roots nothing is allowed.
bool isAllowed(const QUrl& url, const QList<QUrl>& roots)
{
    if (!url.isValid() || url.isRelative() || !isWebScheme(url.scheme()) || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        return false;
    QString path = url.path(QUrl::FullyDecoded);
    if (mayEscape(path))
        return false;
    // An address of a bare host has an empty path but means the same page as /.
    if (path.isEmpty())
        path = QStringLiteral("/");
    // Fills in the default, so an https address with :443 and one without a port compare equal.
    const int port = url.port(defaultPort(url.scheme()));
    for (const QUrl& root : roots) {
        if (!root.isValid() || root.scheme() != url.scheme() || root.host() != url.host() ||
            root.port(defaultPort(root.scheme())) != port)
            continue;
        // The slash at the end keeps the match to whole segments: root /lecture becomes /lecture/,
        // which /lecture/5 starts with and /lectures does not. The second test below admits
        // /lecture itself, which lacks the slash.
        QString rootPath = root.path(QUrl::FullyDecoded);
        if (!rootPath.endsWith(QLatin1Char('/')))
            rootPath += QLatin1Char('/');
        if (path.startsWith(rootPath) || path + QLatin1Char('/') == rootPath)
            return true;
    }
    return false;
}

} // namespace LectureProtocol

} // namespace velarin
