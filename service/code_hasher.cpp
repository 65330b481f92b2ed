/*
 * Turns purchase codes into the digests the database keeps, under a key that forDatabase reads
 * from the settings or creates on first use. digest needs that key; legacyDigest needs none and
 * gives the form forDatabase leaves older rows in.
 */
#include "code_hasher.h"
#include "database.h"
#include "secrets.h"

#include <QMessageAuthenticationCode>

namespace {
constexpr int kKeyBytes = 32;
} // namespace

CodeHasher::CodeHasher(QByteArray key) : m_key(std::move(key)) {}

CodeHasher CodeHasher::forDatabase(Database& db)
{
    // The transaction takes the write lock before the key is read, so two processes starting on
    // one new database cannot each store a different key.
    Transaction tx(db);
    const auto row = db.queryOne("SELECT value FROM settings WHERE key = 'code_key'");
    const QByteArray stored =
        row ? QByteArray::fromHex(row->value("value").toString().toLatin1()) : "";
    if (stored.size() == kKeyBytes)
        return CodeHasher(stored);
    // A key of the wrong length is refused, not replaced: under a new key no stored keyed digest
    // would match again.
    if (row)
        throw DatabaseError("the purchase-code key in the settings is damaged");
    const QByteArray key = Secrets::randomBytes(kKeyBytes);
    // Marking and storing the key commit together, and NOT LIKE keeps a marked row from getting a
    // second prefix.
    db.run(
        "UPDATE codes SET code_hash = 'sha256:' || code_hash WHERE code_hash NOT LIKE 'sha256:%'");
    db.run("INSERT INTO settings(key, value) VALUES('code_key', ?)",
           {QString::fromLatin1(key.toHex())});
    tx.commit();
    return CodeHasher(key);
}

QString CodeHasher::digest(const QString& code) const
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(code.toUtf8(), m_key, QCryptographicHash::Sha256).toHex());
}

QString CodeHasher::legacyDigest(const QString& code)
{
    return QStringLiteral("sha256:") + Secrets::digest(code);
}
