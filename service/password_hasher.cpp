/*
 * Makes and checks salted password hashes. hash draws a fresh salt and packs scheme, iteration
 * count, salt and derived key into one string; verify takes that string apart and repeats the
 * derivation with the stored count and salt.
 */
#include "password_hasher.h"
#include "secrets.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>

#include <utility>

namespace {
constexpr int kKeyLength = 32;
const QLatin1String kScheme("pbkdf2-sha256");
} // namespace

QByteArray PasswordHasher::pbkdf2(const QByteArray& password, const QByteArray& salt,
                                  int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt,
                                              iterations, kKeyLength);
}

// m_decoy is made by hash(), which reads the other two members, so it must stay declared after
// them. A cost below 1 counts as 1, giving 1000 iterations.
PasswordHasher::PasswordHasher(int cost, Derive derive)
    : m_iterations(qMax(1, cost) * 1000), m_derive(std::move(derive)),
      m_decoy(hash(QString::fromLatin1(Secrets::randomBytes(32).toHex())))
{}

QString PasswordHasher::hash(const QString& password) const
{
    const QByteArray salt = Secrets::randomBytes(16);
    // Hex and digits never contain the separator, so verify gets exactly four parts back.
    return QStringList{kScheme, QString::number(m_iterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(m_derive(password.toUtf8(), salt, m_iterations).toHex())}
        .join(QLatin1Char('$'));
}

bool PasswordHasher::verify(const QString& password, const QString& stored) const
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // A damaged count fails here before any derivation, and the upper bound limits how long one
    // check can run.
    if (!ok || iterations < 1 || iterations > 10'000'000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    return Secrets::equalConstantTime(m_derive(password.toUtf8(), salt, iterations), expected);
}
