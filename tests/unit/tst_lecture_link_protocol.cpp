// The lecture helper's protocol: which addresses the helper may open (only http and https
// under the configured roots, nothing that climbs out of a root once a browser reads it),
// the one-object-per-line framing, and the playback positions both ways (the saved start
// position, the reported one): numbers only, none negative, none out of range; and the typed
// messages (the player's commands, the video's state and the player keys among them): every kind
// comes back whole through its line, and a line that is not one of them
// (a wrong type, a missing field, the other side's message) reads as nothing.
#include <QJsonArray>
#include <QKeyEvent>
#include <QTest>
#include <limits>

#include "lecture_link/lecture_protocol.h"

using namespace velarin;

namespace P = LectureProtocol;
// Checks the protocol spoken with the lecture helper, from raw lines up to typed messages. A
// message goes through encode into one JSON line and back through the decoder of the side that
// reads it, decodeToHelper or decodeFromHelper, and must come out equal. The untyped decode, the
// address check isAllowed, the position check seconds and the key table playerKey are also tested
// by themselves. Nearly all tests are data-driven: a _data method fills the table and its namesake
// runs once per row. The two macros let the message types be column types.
Q_DECLARE_METATYPE(P::ToHelper)
Q_DECLARE_METATYPE(P::FromHelper)

class TestLectureLinkProtocol : public QObject
{
    Q_OBJECT

    const QList<QUrl> roots{QUrl(QStringLiteral("http://127.0.0.1:8765/video/")),
                            QUrl(QStringLiteral("https://academy.example/embed")),
                            QUrl(QStringLiteral("http://127.0.0.1:8765/media/"))};

private Q_SLOTS:
    // The refused rows mostly differ from a root in one part only: scheme, host, port, user info
    // or path. That way a failure points at the part that is no longer compared.
    void allowedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("video page")
            << "http://127.0.0.1:8765/video/?videoId=a&waterMark=0599" << true;
        QTest::newRow("below a root") << "http://127.0.0.1:8765/media/abc.webm" << true;
        // This root is configured without a trailing slash, so both the bare path and anything
        // below it count. The match must end at a folder boundary: /embed/xyz is inside, while
        // /embedded, refused further down, only shares the first letters.
        QTest::newRow("root without its slash") << "https://academy.example/embed" << true;
        QTest::newRow("under a root without slash")
            << "https://academy.example/embed/xyz?rel=0" << true;
        // 443 is the default for https, so an address that spells it out must equal a root that
        // leaves it out.
        QTest::newRow("default port spelled out") << "https://academy.example:443/embed/x" << true;
        QTest::newRow("another path of the host") << "http://127.0.0.1:8765/api/profile" << false;
        QTest::newRow("a prefix, not a folder") << "https://academy.example/embedded" << false;
        QTest::newRow("another port") << "http://127.0.0.1:8766/video/" << false;
        QTest::newRow("another host") << "http://localhost:8765/video/" << false;
        // Host, port and path all match the first root here, so only comparing the scheme refuses
        // it.
        QTest::newRow("another scheme than the root's") << "https://127.0.0.1:8765/video/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
        QTest::newRow("ftp on a root's host") << "ftp://127.0.0.1:8765/video/" << false;
        // The host after the @ is a root's own, yet an address that carries a name and password is
        // refused.
        QTest::newRow("user info") << "http://student:pw@127.0.0.1:8765/video/" << false;
        QTest::newRow("dot dot") << "http://127.0.0.1:8765/video/../api/x" << false;
        // A browser reads %2e%2e as two dots, so this path would become /api/x, outside /video/.
        // Looking for literal dots in the text would miss it.
        QTest::newRow("encoded dot dot") << "http://127.0.0.1:8765/video/%2e%2e/api/x" << false;
        // %5C is an encoded backslash. Read as a slash, it would turn the end into ../api and
        // leave the root.
        QTest::newRow("backslash") << "http://127.0.0.1:8765/video/..%5Capi" << false;
        // %09 is an encoded tab. Browsers drop raw tabs from an address, and with the tab gone the
        // two dots would join into a step up.
        QTest::newRow("encoded tab") << "http://127.0.0.1:8765/video/.%09./api" << false;
        // With no scheme or host there is nothing to compare with a root, so it is refused rather
        // than resolved against one.
        QTest::newRow("relative") << "/video/?videoId=a" << false;
        QTest::newRow("empty") << "" << false;
    }

    void allowedAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(LectureProtocol::isAllowed(QUrl(url), roots), allowed);
    }

    // An empty list means that nothing may be opened, not that there is no restriction.
    void noRootsAllowNothing()
    {
        QVERIFY(
            !LectureProtocol::isAllowed(QUrl(QStringLiteral("http://127.0.0.1:8765/video/")), {}));
    }

    void oneObjectPerLine()
    {
        // Texts with newlines and quotes stay on their one line and come back whole.
        const QJsonObject message{{QStringLiteral("open"), QStringLiteral("http://h/?a=\"b\"")},
                                  {QStringLiteral("title"), QStringLiteral("سطر\nآخر")}};
        const QByteArray line = LectureProtocol::encode(message);
        QVERIFY(line.endsWith('\n'));
        // The only newline is the one that ends the line. The newline inside the title must travel
        // escaped, or a reader that splits on newlines would cut the message in two.
        QCOMPARE(line.count('\n'), 1);
        QCOMPARE(LectureProtocol::decode(line), message);
    }

    void positionsRoundTrip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("seconds");
        const QString start(LectureProtocol::kStart);
        const QString position(LectureProtocol::kPosition);
        QTest::newRow("start at zero") << start << 0.0;
        QTest::newRow("a saved start") << start << 754.0;
        QTest::newRow("a reported fraction") << position << 12.375;
        // The limit itself is a valid position; badPositions refuses 1000001.
        QTest::newRow("the largest") << position << LectureProtocol::kMaxSeconds;
    }

    void positionsRoundTrip()
    {
        QFETCH(QString, key);
        QFETCH(double, seconds);
        QJsonObject message{{key, seconds}};
        // A start position belongs to an open message, so the row gets an address to go with it. A
        // reported position travels alone.
        if (key == LectureProtocol::kStart)
            message.insert(LectureProtocol::kOpen, QStringLiteral("http://127.0.0.1:8765/video/"));
        const auto back = LectureProtocol::decode(LectureProtocol::encode(message));
        QVERIFY(back);
        // The expected side is an optional too, so a position that was refused compares as unequal
        // instead of being read as a number.
        QCOMPARE(LectureProtocol::seconds(back->value(key)), std::optional<double>(seconds));
    }

    void badPositions_data()
    {
        QTest::addColumn<QByteArray>("line");
        // With the key absent, value() gives an undefined value, which seconds must refuse just
        // like null.
        QTest::newRow("missing") << QByteArray(R"({"closed": true})");
        QTest::newRow("null") << QByteArray(R"({"position": null})");
        QTest::newRow("a text") << QByteArray(R"({"position": "12"})");
        QTest::newRow("a boolean") << QByteArray(R"({"position": true})");
        QTest::newRow("an object") << QByteArray(R"({"position": {"s": 1}})");
        QTest::newRow("negative") << QByteArray(R"({"position": -0.5})");
        QTest::newRow("beyond the largest") << QByteArray(R"({"position": 1000001})");
        QTest::newRow("huge") << QByteArray(R"({"position": 1e300})");
        // 1e999 does not fit in a double. The parser may refuse the line or hand on something
        // unusable, and the test accepts either, as long as no position comes out.
        QTest::newRow("overflowing to infinity") << QByteArray(R"({"position": 1e999})");
    }

    void badPositions()
    {
        QFETCH(QByteArray, line);
        // A line the parser refuses carries no position either.
        const auto message = LectureProtocol::decode(line);
        QVERIFY(!message || !LectureProtocol::seconds(message->value(LectureProtocol::kPosition)));
    }

    // Every ordered comparison with NaN is false, so a check written as "below zero or above the
    // largest" would let it through. It needs a test of its own, or one that demands the value be
    // inside the range.
    void notANumberIsNoPosition()
    {
        // JSON has no NaN or infinity; a value made in memory can still hold them.
        for (const double bad :
             {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity()})
            QCOMPARE(LectureProtocol::seconds(QJsonValue(bad)), std::nullopt);
    }

    void toHelperRoundTrips_data()
    {
        QTest::addColumn<P::ToHelper>("message");
        // The quotes in the address make the round trip prove that the encoder escapes them.
        const QString video =
            QStringLiteral("http://127.0.0.1:8765/video/?videoId=a&waterMark=\"1\"");
        QTest::newRow("open at a saved position")
            << P::ToHelper(P::Open{video, QStringLiteral("سطر\nآخر"), 754.5});
        QTest::newRow("open from the beginning")
            << P::ToHelper(P::Open{video, QString(), std::nullopt});
        // The fourth field is the playerKeys flag of the JSON. The two rows above leave it at its
        // default.
        QTest::newRow("open a lecture's player")
            << P::ToHelper(P::Open{video, QStringLiteral("القلب"), 12, true});
        QTest::newRow("show embedded") << P::ToHelper(P::Show{.embedded = true});
        QTest::newRow("show as a window") << P::ToHelper(P::Show{.embedded = false});
        QTest::newRow("allow") << P::ToHelper(P::PermissionAnswer{7, P::Answer::Allow});
        QTest::newRow("deny") << P::ToHelper(P::PermissionAnswer{8, P::Answer::Deny});
        // A dismissed request is a third answer and must not come back as a denial.
        QTest::newRow("dismissed") << P::ToHelper(P::PermissionAnswer{9, P::Answer::None});
        QTest::newRow("close") << P::ToHelper(P::Close{});
        // An empty Play asks for a toggle. It must stay distinct from both true and false through
        // the line.
        QTest::newRow("play or pause") << P::ToHelper(P::Play{std::nullopt});
        QTest::newRow("play") << P::ToHelper(P::Play{true});
        QTest::newRow("pause") << P::ToHelper(P::Play{false});
        // A relative seek may be negative; an absolute one may not, as the malformed row with
        // seekTo -1 shows. The flag must therefore survive, or 5 seconds back would turn into a
        // jump to an invalid moment.
        QTest::newRow("back 5 s") << P::ToHelper(P::Seek{.seconds = -5, .relative = true});
        QTest::newRow("forward 10 s") << P::ToHelper(P::Seek{.seconds = 10, .relative = true});
        QTest::newRow("to a note's moment")
            << P::ToHelper(P::Seek{.seconds = 754.25, .relative = false});
        QTest::newRow("to the start") << P::ToHelper(P::Seek{.seconds = 0, .relative = false});
        QTest::newRow("rate 1.25") << P::ToHelper(P::Rate{1.25});
        // Both ends of the rate range are accepted. The malformed rows refuse 0, -1 and 16, which
        // lie outside it.
        QTest::newRow("slowest rate taken") << P::ToHelper(P::Rate{P::kMinRate});
        QTest::newRow("fastest rate taken") << P::ToHelper(P::Rate{P::kMaxRate});
    }

    void toHelperRoundTrips()
    {
        QFETCH(P::ToHelper, message);
        const QByteArray line = P::encode(message);
        QCOMPARE(line.count('\n'), 1);
        // The decoder returns an optional, and an empty one never equals a message, so this fails
        // both for an unread line and for a changed field.
        QVERIFY2(P::decodeToHelper(line) == message, line.constData());
        // Each side reads only the other's messages.
        QVERIFY2(!P::decodeFromHelper(line), line.constData());
    }

    void fromHelperRoundTrips_data()
    {
        QTest::addColumn<P::FromHelper>("message");
        // This id is larger than 32 bits can hold (4294967295 at most), so a narrowing anywhere on
        // the way would change it. A JSON number kept as a double still holds it exactly.
        QTest::newRow("window") << P::FromHelper(P::WindowReady{123456789012});
        QTest::newRow("loading") << P::FromHelper(P::Loading{true});
        QTest::newRow("loaded") << P::FromHelper(P::Loading{false});
        QTest::newRow("error with a message")
            << P::FromHelper(P::Error{QString(P::kRefusedCode), QStringLiteral("not \"here\"")});
        // The message text may be empty, but the code is required: a malformed row with only a
        // message is refused.
        QTest::newRow("error without one") << P::FromHelper(P::Error{QStringLiteral("-3"), {}});
        QTest::newRow("permission")
            << P::FromHelper(P::PermissionRequest{3, QStringLiteral("Geolocation")});
        QTest::newRow("window refused") << P::FromHelper(P::WindowRefused{});
        QTest::newRow("back") << P::FromHelper(P::Back{});
        QTest::newRow("position") << P::FromHelper(P::Position{12.375});
        QTest::newRow("the largest position") << P::FromHelper(P::Position{P::kMaxSeconds});
        QTest::newRow("closed") << P::FromHelper(P::Closed{});
        // Without a video, the time, rate and playing fields carry no meaning and need not be
        // there. With one, the malformed rows below show that a missing time is refused.
        QTest::newRow("no video") << P::FromHelper(P::Playback{});
        QTest::newRow("playing at 1.5x") << P::FromHelper(
            P::Playback{.video = true, .time = 61.5, .rate = 1.5, .playing = true});
        // Zero and false are real values here. A decoder that took them for missing fields would
        // lose a video paused at its start.
        QTest::newRow("paused at the start")
            << P::FromHelper(P::Playback{.video = true, .time = 0, .rate = 1, .playing = false});
        // Each key is sent by its name, so the name also labels the row. A key added to the enum
        // is not covered until it is added to this list too.
        for (const P::PlayerKey key :
             {P::PlayerKey::PlayPause, P::PlayerKey::Back, P::PlayerKey::Forward,
              P::PlayerKey::BackFar, P::PlayerKey::ForwardFar, P::PlayerKey::Faster,
              P::PlayerKey::Slower, P::PlayerKey::Note, P::PlayerKey::FullScreen,
              P::PlayerKey::Help})
            QTest::newRow(qPrintable(QStringLiteral("key ") + P::keyName(key)))
                << P::FromHelper(P::Key{key});
    }

    void fromHelperRoundTrips()
    {
        QFETCH(P::FromHelper, message);
        const QByteArray line = P::encode(message);
        QCOMPARE(line.count('\n'), 1);
        QVERIFY2(P::decodeFromHelper(line) == message, line.constData());
        // The reverse of the check in toHelperRoundTrips: the helper's own messages must not read
        // as commands to it.
        QVERIFY2(!P::decodeToHelper(line), line.constData());
    }

    void malformedMessages_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("toHelper"); // which side reads it
        QTest::newRow("open without an address") << QByteArray(R"({"open": null})") << true;
        QTest::newRow("open a number") << QByteArray(R"({"open": 5})") << true;
        // The address is acceptable to the decoder, so the title of the wrong type is what refuses
        // the line. A bad start or playerKeys value, by contrast, is forgiven.
        QTest::newRow("a title not a text")
            << QByteArray(R"({"open": "/video/", "title": 3})") << true;
        QTest::newRow("show how else") << QByteArray(R"({"show": "fullscreen"})") << true;
        QTest::newRow("show a boolean") << QByteArray(R"({"show": true})") << true;
        QTest::newRow("answer without id") << QByteArray(R"({"answer": "allow"})") << true;
        QTest::newRow("answer a text id")
            << QByteArray(R"({"id": "7", "answer": "allow"})") << true;
        QTest::newRow("answer unknown") << QByteArray(R"({"id": 7, "answer": "maybe"})") << true;
        // The key being present is not enough: false does not mean close. The back and closed rows
        // hold the same rule for the other side.
        QTest::newRow("close false") << QByteArray(R"({"close": false})") << true;
        QTest::newRow("no known key, to the helper") << QByteArray(R"({"opn": "x"})") << true;
        // The number 1 is not taken for true.
        QTest::newRow("play a number") << QByteArray(R"({"play": 1})") << true;
        QTest::newRow("play another word") << QByteArray(R"({"play": "stop"})") << true;
        QTest::newRow("seek by a text") << QByteArray(R"({"seekBy": "5"})") << true;
        // Ten million seconds back is out of range, though a small negative step such as -5 is
        // fine. The size of a relative seek is limited, not its sign.
        QTest::newRow("seek by beyond any lecture") << QByteArray(R"({"seekBy": -1e7})") << true;
        QTest::newRow("seek to before the start") << QByteArray(R"({"seekTo": -1})") << true;
        QTest::newRow("seek to null") << QByteArray(R"({"seekTo": null})") << true;
        QTest::newRow("rate zero") << QByteArray(R"({"rate": 0})") << true;
        QTest::newRow("rate negative") << QByteArray(R"({"rate": -1})") << true;
        QTest::newRow("rate too fast") << QByteArray(R"({"rate": 16})") << true;
        QTest::newRow("rate a text") << QByteArray(R"({"rate": "2"})") << true;
        QTest::newRow("window a text") << QByteArray(R"({"winId": "12"})") << false;
        QTest::newRow("loading a text") << QByteArray(R"({"loading": "yes"})") << false;
        QTest::newRow("error a text") << QByteArray(R"({"error": "boom"})") << false;
        QTest::newRow("error without code")
            << QByteArray(R"({"error": {"message": "x"}})") << false;
        QTest::newRow("permission a number")
            << QByteArray(R"({"permission": 3, "id": 1})") << false;
        QTest::newRow("permission without id")
            << QByteArray(R"({"permission": "Geolocation"})") << false;
        QTest::newRow("position negative") << QByteArray(R"({"position": -1})") << false;
        QTest::newRow("position a text") << QByteArray(R"({"position": "12"})") << false;
        QTest::newRow("back false") << QByteArray(R"({"back": false})") << false;
        QTest::newRow("closed null") << QByteArray(R"({"closed": null})") << false;
        QTest::newRow("no known key, from the helper") << QByteArray("{}") << false;
        QTest::newRow("playback not an object") << QByteArray(R"({"playback": true})") << false;
        QTest::newRow("playback without video")
            << QByteArray(R"({"playback": {"time": 1, "rate": 1, "playing": true}})") << false;
        QTest::newRow("playback a text video")
            << QByteArray(R"({"playback": {"video": "yes"}})") << false;
        // The same object without its video flag set would need no time; a video that is there
        // must bring one.
        QTest::newRow("a video without its time")
            << QByteArray(R"({"playback": {"video": true, "rate": 1, "playing": true}})") << false;
        QTest::newRow("a video at a negative time")
            << QByteArray(
                   R"({"playback": {"video": true, "time": -2, "rate": 1, "playing": true}})")
            << false;
        QTest::newRow("a video at rate zero")
            << QByteArray(R"({"playback": {"video": true, "time": 2, "rate": 0, "playing": true}})")
            << false;
        QTest::newRow("a video playing a text")
            << QByteArray(R"({"playback": {"video": true, "time": 2, "rate": 1, "playing": "no"}})")
            << false;
        QTest::newRow("key unknown") << QByteArray(R"({"key": "rewind"})") << false;
        // 32 is Qt's code for Space, which is a player key, yet it is refused because keys cross
        // the line by name and not by number.
        QTest::newRow("key a number") << QByteArray(R"({"key": 32})") << false;
        QTest::newRow("not an object") << QByteArray("[1,2]") << false;
    }

    void malformedMessages()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, toHelper);
        // The column picks the decoder. Reading a line with the wrong one would give nothing for
        // the wrong reason, and the row would prove little.
        if (toHelper)
            QVERIFY(!P::decodeToHelper(line));
        else
            QVERIFY(!P::decodeFromHelper(line));
    }

    // One table for the client's shortcuts and the keys the helper takes from its page.
    void playerKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected"); // -1: not a player key
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        // Keys are stored as plain numbers so that -1 can stand in the same column for no key.
        const auto as = [](P::PlayerKey k) { return int(k); };
        QTest::newRow("Space") << int(Qt::Key_Space) << none << as(P::PlayerKey::PlayPause);
        QTest::newRow("K") << int(Qt::Key_K) << none << as(P::PlayerKey::PlayPause);
        QTest::newRow("Left is back") << int(Qt::Key_Left) << none << as(P::PlayerKey::Back);
        QTest::newRow("Right is forward")
            << int(Qt::Key_Right) << none << as(P::PlayerKey::Forward);
        // The keypad flag says only where the key sits and is ignored, unlike Shift, Ctrl and Alt,
        // which change the outcome in the rows below.
        QTest::newRow("keypad Left")
            << int(Qt::Key_Left) << int(Qt::KeypadModifier) << as(P::PlayerKey::Back);
        QTest::newRow("J") << int(Qt::Key_J) << none << as(P::PlayerKey::BackFar);
        QTest::newRow("L") << int(Qt::Key_L) << none << as(P::PlayerKey::ForwardFar);
        // Shift with the period key can arrive either as the shifted character or as the bare key
        // with Shift held. Both forms must give the same action, and so must the pairs for Slower
        // and Help.
        QTest::newRow("Shift+. as >") << int(Qt::Key_Greater) << shift << as(P::PlayerKey::Faster);
        QTest::newRow("Shift+. bare") << int(Qt::Key_Period) << shift << as(P::PlayerKey::Faster);
        QTest::newRow("Shift+, as <") << int(Qt::Key_Less) << shift << as(P::PlayerKey::Slower);
        QTest::newRow("Shift+, bare") << int(Qt::Key_Comma) << shift << as(P::PlayerKey::Slower);
        QTest::newRow("N") << int(Qt::Key_N) << none << as(P::PlayerKey::Note);
        QTest::newRow("F") << int(Qt::Key_F) << none << as(P::PlayerKey::FullScreen);
        QTest::newRow("?") << int(Qt::Key_Question) << shift << as(P::PlayerKey::Help);
        QTest::newRow("Shift+/ bare") << int(Qt::Key_Slash) << shift << as(P::PlayerKey::Help);
        // Without Shift the bare slash and period are ordinary typing, so the bare forms above
        // count only with Shift.
        QTest::newRow("a plain slash") << int(Qt::Key_Slash) << none << -1;
        QTest::newRow("a plain period") << int(Qt::Key_Period) << none << -1;
        // Letters count only without Shift, the opposite of the punctuation keys.
        QTest::newRow("Shift+K") << int(Qt::Key_K) << shift << -1;
        QTest::newRow("Ctrl+F finds elsewhere") << int(Qt::Key_F) << int(Qt::ControlModifier) << -1;
        QTest::newRow("Alt+Left goes back a page")
            << int(Qt::Key_Left) << int(Qt::AltModifier) << -1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << -1;
        QTest::newRow("a letter of no key") << int(Qt::Key_A) << none << -1;
    }

    void playerKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        const std::optional<P::PlayerKey> got =
            P::playerKey(key, Qt::KeyboardModifiers::fromInt(modifiers));
        QCOMPARE(got ? int(*got) : -1, expected);
    }

    // The same keys as an event gives them: a Latin layout's by their character wherever it has
    // them, another script's by their place (the XKB key codes of a US keyboard).
    void playerKeysOfEvents_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("place");
        QTest::addColumn<int>("expected");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const auto as = [](P::PlayerKey k) { return int(k); };
        QTest::newRow("K") << int(Qt::Key_K) << none << 45u << as(P::PlayerKey::PlayPause);
        // On Dvorak the letter K sits at place 55, where a US keyboard has V. The character
        // decides, so it still plays or pauses.
        QTest::newRow("K elsewhere (Dvorak)")
            << int(Qt::Key_K) << none << 55u << as(P::PlayerKey::PlayPause);
        // The other half of that rule: T is a Latin letter with no action, so its place, where a
        // US keyboard has K, must not be consulted. Otherwise typing T would pause the video.
        QTest::newRow("another letter on K's place (Dvorak)")
            << int(Qt::Key_T) << none << 45u << -1;
        // For a letter outside Latin, key() holds its Unicode code point, here U+0646. It matches
        // no player key, so place 45 decides, and that is K on a US keyboard.
        QTest::newRow("Arabic on K") << 0x646 << none << 45u << as(P::PlayerKey::PlayPause);
        QTest::newRow("Arabic on J") << 0x62a << none << 44u << as(P::PlayerKey::BackFar);
        QTest::newRow("Arabic on L") << 0x645 << none << 46u << as(P::PlayerKey::ForwardFar);
        QTest::newRow("Arabic on N") << 0x649 << none << 57u << as(P::PlayerKey::Note);
        QTest::newRow("Arabic on F") << 0x628 << none << 41u << as(P::PlayerKey::FullScreen);
        // U+061F is the Arabic question mark, not Qt::Key_Question. It becomes Help through place
        // 61 with Shift, as a US slash key would.
        QTest::newRow("Arabic Shift+/") << 0x61f << shift << 61u << as(P::PlayerKey::Help);
        QTest::newRow("Arabic Shift+.")
            << int(Qt::Key_Period) << shift << 60u << as(P::PlayerKey::Faster);
        QTest::newRow("Arabic Shift+,")
            << int(Qt::Key_Comma) << shift << 59u << as(P::PlayerKey::Slower);
        // Going by place keeps the modifier rules: place 60 is the period key, and without Shift
        // that is no player key. The Shift and Ctrl rows that follow hold the same for letters.
        QTest::newRow("Arabic on . unshifted") << 0x632 << none << 60u << -1;
        QTest::newRow("Arabic Shift on K") << 0x646 << shift << 45u << -1;
        QTest::newRow("Arabic Ctrl on F") << 0x628 << int(Qt::ControlModifier) << 41u << -1;
        QTest::newRow("Arabic on A") << 0x634 << none << 38u << -1;
    }

    void playerKeysOfEvents()
    {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        // QSKIP returns from the function, so nothing below it runs on these systems, whose native
        // scan codes are numbered differently.
        QSKIP("the places are XKB key codes");
#endif
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, place);
        QFETCH(int, expected);
        // The place goes in as the native scan code. The two zeros are the native virtual key and
        // native modifiers, which these rows leave unset.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers::fromInt(modifiers),
                              place, 0, 0);
        const std::optional<P::PlayerKey> got = P::playerKey(event);
        QCOMPARE(got ? int(*got) : -1, expected);
    }

    void badPlayerKeysFlagKeepsThePagesKeys_data()
    {
        QTest::addColumn<QByteArray>("flag");
        QTest::newRow("false") << QByteArray("false");
        // The inner quotes are part of the value, so the line holds the JSON text "true" and not
        // the boolean.
        QTest::newRow("a text") << QByteArray(R"("true")");
        QTest::newRow("a number") << QByteArray("1");
        QTest::newRow("null") << QByteArray("null");
    }

    void badPlayerKeysFlagKeepsThePagesKeys()
    {
        QFETCH(QByteArray, flag);
        // The flag is pasted in as raw JSON, which lets a row hold any type. The relative address
        // decodes as well, though isAllowed refuses one without a host: decoding a message does
        // not check its address, so isAllowed has to be called separately.
        const auto message =
            P::decodeToHelper(R"({"open": "/video/1", "title": "t", "playerKeys": )" + flag + "}");
        // The message must still be read. A flag that is not the boolean true costs only the flag,
        // and the lecture opens with it off.
        QVERIFY(message);
        QVERIFY(*message == P::ToHelper(P::Open{QStringLiteral("/video/1"), QStringLiteral("t"),
                                                std::nullopt, false}));
    }

    void badStartOpensFromTheBeginning_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("negative") << QByteArray("-5");
        QTest::newRow("a text") << QByteArray(R"("120")");
        QTest::newRow("null") << QByteArray("null");
        // 1e7 is a well-formed number but beyond the largest position, so the start is dropped
        // just as a text would be.
        QTest::newRow("beyond the largest") << QByteArray("1e7");
    }

    void badStartOpensFromTheBeginning()
    {
        QFETCH(QByteArray, start);
        const auto message =
            P::decodeToHelper(R"({"open": "/video/1", "title": "t", "start": )" + start + "}");
        // A bad start is dropped and the rest of the message kept, so the lecture opens without a
        // saved position. A bad reported position is treated more strictly: its whole message
        // reads as nothing.
        QVERIFY(message);
        QVERIFY(*message == P::ToHelper(P::Open{QStringLiteral("/video/1"), QStringLiteral("t"),
                                                std::nullopt}));
    }

    void unreadableLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArray("\n");
        // Log noise can begin with a bracket and look like an array at first, so the first
        // character alone tells nothing.
        QTest::newRow("not json") << QByteArray("[1234:ERROR:gpu_init.cc] noise\n");
        QTest::newRow("an array") << QByteArray("[1,2]\n");
        // Valid JSON, but not an object, and a message must be one.
        QTest::newRow("a number") << QByteArray("42\n");
        // A line cut off before its closing brace gives nothing at all, not the fields that did
        // arrive.
        QTest::newRow("cut short") << QByteArray("{\"winId\": 12");
    }

    void unreadableLines()
    {
        QFETCH(QByteArray, line);
        // The typed decoders are checked along with the raw one, so none of the three may find a
        // message where the others see noise.
        QVERIFY(!LectureProtocol::decode(line));
        QVERIFY(!P::decodeToHelper(line));
        QVERIFY(!P::decodeFromHelper(line));
    }
};

// Key events are built by hand and no window is opened, so a core application is enough and the
// test runs without a display.
QTEST_GUILESS_MAIN(TestLectureLinkProtocol)
#include "tst_lecture_link_protocol.moc"
