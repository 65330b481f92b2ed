/*
 * Decodes a URL-encoded body into a hash of names and values. parse() cuts the body at each & and
 * each pair at its first =. Only then does decodeComponent() decode the parts, so an escaped %26
 * or %3D stays data.
 */
#include "form_data.h"

#include <QByteArray>
#include <QList>
#include <QStringDecoder>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<QString> decodeComponent(QByteArrayView part)
{
    QByteArray bytes;
    bytes.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            bytes.append(' ');
        } else if (c == '%') {
            // Both digits must lie inside the part: %41 gives 4 * 16 + 1 = 65, the letter A, while
            // a trailing %4 is malformed.
            if (i + 2 >= part.size())
                return std::nullopt;
            const int high = hexValue(part[i + 1]);
            const int low = hexValue(part[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.append(char(high * 16 + low));
            i += 2;
        } else {
            bytes.append(c);
        }
    }
    // Decoded after the escapes are joined, since one character may span several, as in %C3%A9.
    // Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<FormData> FormData::parse(const std::string& body)
{
    FormData form;
    const QByteArrayView all(body.data(), qsizetype(body.size()));
    qsizetype start = 0;
    // The <= lets an empty body or a trailing & give one last empty pair, which is skipped.
    while (start <= all.size()) {
        qsizetype end = all.indexOf('&', start);
        if (end < 0)
            end = all.size();
        const QByteArrayView pair = all.sliced(start, end - start);
        if (!pair.isEmpty()) {
            const qsizetype eq = pair.indexOf('=');
            const auto name = decodeComponent(eq < 0 ? pair : pair.first(eq));
            const auto value = decodeComponent(eq < 0 ? QByteArrayView() : pair.sliced(eq + 1));
            if (!name || !value)
                return std::nullopt;
            // A repeated name keeps its last value: a=1&a=2 gives 2.
            form.m_fields.insert(*name, *value);
        }
        start = end + 1;
    }
    return form;
}
