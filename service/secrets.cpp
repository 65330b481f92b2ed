/*
 * Draws tokens and codes from the system's random generator, and hashes and compares secrets.
 * Tokens and lecture codes are encoded from randomBytes(); purchase codes are drawn directly as
 * numbers.
 */
#include "secrets.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace Secrets {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    auto* generator = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        bytes[i] = char(generator->bounded(256));
    return bytes;
}

QString newToken()
{
    return QString::fromLatin1(
        randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString newPurchaseCode()
{
    auto* generator = QRandomGenerator::system();
    // The upper bound is excluded, so results run from 1000000000 to 9999999999 and need no
    // padding.
    return QString::number(generator->bounded(Q_INT64_C(1000000000), Q_INT64_C(10000000000)));
}

QString newLectureCode()
{
    // Nine bytes give twelve characters, each of them a full random one.
    return QString::fromLatin1(randomBytes(9).toBase64(QByteArray::Base64UrlEncoding).left(11));
}

QString digest(const QString& secret)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool equalConstantTime(const QByteArray& a, const QByteArray& b)
{
    // Different lengths return at once; only the contents are compared in constant time.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Differences are gathered with no early exit, so the time does not show where the first one
    // is.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace Secrets
