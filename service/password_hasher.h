#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// PBKDF2-SHA256 with a random salt. The stored form names its own iteration count,
// so hashes made at one cost still verify after the cost changes.
class PasswordHasher
{
public:
    // One key derivation of the password and salt over that many rounds.
    using Derive = std::function<QByteArray(const QByteArray& password, const QByteArray& salt,
                                            int iterations)>;
    static QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations);

    // Iterations = cost * 1000; tests pass cost 1. Every hash and check is one run of
    // `derive`, which tests may hand in to count the runs.
    explicit PasswordHasher(int cost, Derive derive = &PasswordHasher::pbkdf2);

    QString hash(const QString& password) const;
    bool verify(const QString& password, const QString& stored) const;
    // A stored form, at this cost, of a random password nobody knows: what a sign-in with an
    // unknown e-mail is checked against, so it costs what a known one does.
    const QString& decoy() const { return m_decoy; }

    static constexpr int kDefaultCost = 100;

private:
    int m_iterations;
    Derive m_derive;
    QString m_decoy;
};
