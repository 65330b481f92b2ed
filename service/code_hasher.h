#pragma once
#include <QByteArray>
#include <QString>

class Database;

// What the database keeps of a purchase code: HMAC-SHA256 under a random key made once per
// database, so ten digits cannot be looked up in a table made for every database at once.
// The key lives in the same database (settings "code_key"): a copy of the whole file still
// gives the codes up to whoever runs through all ten-digit numbers with it.
class CodeHasher
{
public:
    explicit CodeHasher(QByteArray key);

    // The database's key, made on first use. Codes stored before the database had a key were
    // kept as bare SHA-256 digests; those cannot be turned into keyed ones without the codes
    // themselves, so they are marked with legacyDigest's prefix and stay redeemable, once, as
    // they were (buy() looks a code up both ways). Codes issued since are keyed only.
    static CodeHasher forDatabase(Database& db);

    QString digest(const QString& code) const;
    // How a code issued before the key is stored once the key is there.
    static QString legacyDigest(const QString& code);

private:
    QByteArray m_key;
};
