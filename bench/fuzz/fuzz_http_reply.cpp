// Feeds arbitrary replies to the transport's reading of them. The input is the status line as
// decimal text ("-" or anything unparsable: no answer, as for a reset connection), a newline,
// then the body. Checked: the outcome follows the status, an answer hands the body on as its
// JSON value or else as its text, the sign-out flag matches the text, and the log form of the
// value never shows the value of a private key. A crash or sanitizer report is a finding too.
#include "api/http_reply.h"
#include "core/log_privacy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace velarin;

namespace {

void check(bool ok, const char* what, const QByteArray& input)
{
    if (!ok) {
        // A copy: the input has no terminating zero.
        const QByteArray shown(input.constData(), qMin<qsizetype>(input.size(), 400));
        std::fprintf(stderr, "%s: %s\n", what, shown.constData());
        std::abort();
    }
}

// No value of a private key survives redaction, at any depth.
bool nothingSecret(const QJsonValue& v)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (LogPrivacy::isPrivateKey(it.key()) ? it.value() != QJsonValue(LogPrivacy::hidden())
                                                   : !nothingSecret(it.value()))
                return false;
        }
    }
    if (v.isArray())
        for (const QJsonValue element : v.toArray())
            if (!nothingSecret(element))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    HttpReply reply;
    bool parsed = false;
    reply.status = newline < 0 ? 200 : input.left(newline).trimmed().toInt(&parsed);
    reply.answered = newline < 0 || parsed;
    reply.body = newline < 0 ? input : input.mid(newline + 1);

    const ReplyOutcome out = interpretReply(reply);
    using Kind = ReplyOutcome::Kind;
    if (!reply.answered || reply.status <= 0) {
        check(out.kind == Kind::Failure && out.value.isNull() && !out.unauthenticated,
              "no answer read as one", input);
        return 0;
    }
    check(out.kind == (reply.status >= 500 ? Kind::ServerError : Kind::Answer),
          "outcome does not follow the status", input);
    check(!out.value.isUndefined(), "an answer without a value", input);

    // The body as JSON (one value, scalars included) or else as its text.
    const QByteArray body =
        reply.body.startsWith("\xEF\xBB\xBF") ? reply.body.mid(3) : reply.body; // not content
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson('[' + body + ']', &error);
    const bool json = error.error == QJsonParseError::NoError && doc.array().size() == 1;
    // Compared through their text forms: Qt 6.4's QJsonArray == can call equal lists of
    // strings unequal when one was parsed whole and the other not.
    const QJsonValue expected = json ? doc.array().first() : QJsonValue(QString::fromUtf8(body));
    check(out.value.type() == expected.type() && replyText(out.value) == replyText(expected),
          "value is neither the JSON nor the text of the body", input);

    const QString text = replyText(out.value);
    if (out.kind == Kind::Answer)
        check(out.unauthenticated == text.contains(QLatin1String("Unauthenticated.")),
              "sign-out flag disagrees with the text", input);
    // Objects and lists print as JSON that reads back to the same text. Not with U+FEFF in
    // the body: Qt 6.4's parser drops it from strings after sorting the keys, so an object
    // with it in a key comes out unsorted and prints in another order the second time.
    const bool zeroWidthNoBreak =
        reply.body.contains("\xEF\xBB\xBF") || reply.body.toLower().contains("\\ufeff");
    if ((out.value.isObject() || out.value.isArray()) && !zeroWidthNoBreak)
        check(replyText(decodeReplyBody(text.toUtf8())) == text, "text form does not read back",
              input);

    const QJsonValue redacted = LogPrivacy::redacted(out.value);
    check(redacted.type() == out.value.type(), "redaction changed the shape", input);
    check(nothingSecret(redacted), "a secret value reaches the log", input);
    (void)replyText(redacted);
    return 0;
}
