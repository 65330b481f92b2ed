// Feeds arbitrary bytes to the decoders as a reply body would reach them: the envelope first,
// then its payload, the reply and its members through every record decoder, one by one and as
// a list reply. A DecodeError is a correct answer; anything else (a crash, a sanitizer report,
// another exception) is a finding. What decodes must encode to JSON that decodes to the same.
#include "model_decoders.h"

#include <QJsonDocument>
#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace velarin;

namespace {

void check(bool ok, const char* what, const QByteArray& text)
{
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", what, text.constData());
        std::abort();
    }
}

// Decoding the encoder's text gives the same record again.
void roundTrip(const ModelDecoder& d, const OrderedJson& encoded)
{
    const QByteArray text = encoded.toJsonText();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    check(error.error == QJsonParseError::NoError && doc.isObject(), "encoder wrote bad JSON",
          text);
    try {
        check(d.decode(doc.object()).toJsonText() == text, "round trip changed the record", text);
    } catch (const DecodeError&) {
        check(false, "encoder wrote what its decoder refuses", text);
    }
}

void decodeAll(const QJsonValue& value)
{
    for (const ModelDecoder& d : kModelDecoders) {
        if (value.isObject()) {
            try {
                roundTrip(d, d.decode(value.toObject()));
            } catch (const DecodeError&) {
            }
        }
        try {
            d.decodeList(value);
        } catch (const DecodeError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    // What is not JSON reaches the decoders as a text, as the transport hands it on.
    const QJsonValue reply = parseError.error != QJsonParseError::NoError
                                 ? QJsonValue(QString::fromUtf8(body))
                             : doc.isArray() ? QJsonValue(doc.array())
                                             : QJsonValue(doc.object());

    try {
        decodeAll(MainApiModel::fromReply(reply).data);
    } catch (const DecodeError&) {
    }
    decodeAll(reply);
    if (reply.isObject())
        for (const QJsonValue member : reply.toObject())
            decodeAll(member);
    if (reply.isArray())
        for (const QJsonValue element : reply.toArray())
            decodeAll(element);
    return 0;
}
