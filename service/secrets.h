#pragma once
#include <QByteArray>
#include <QString>

// Random values and one-way digests for tokens, codes and salts.
namespace Secrets {
QByteArray randomBytes(int count);
// A bearer token: 256 random bits, URL-safe text.
QString newToken();
// A purchase code: ten decimal digits, first digit not zero.
QString newPurchaseCode();
// A lecture's video code: eleven random characters of the URL-safe Base64 alphabet.
QString newLectureCode();
// Hex SHA-256 of the UTF-8 text; what the database keeps instead of the secret.
QString digest(const QString& secret);
bool equalConstantTime(const QByteArray& a, const QByteArray& b);
} // namespace Secrets
