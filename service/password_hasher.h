#pragma once
#include <QString>

// PBKDF2-SHA256 with a random salt. The stored form names its own iteration count,
// so hashes made at one cost still verify after the cost changes.
class PasswordHasher
{
public:
    // Iterations = cost * 1000; tests pass cost 1.
    explicit PasswordHasher(int cost);

    QString hash(const QString& password) const;
    bool verify(const QString& password, const QString& stored) const;
    // A stored form, at this cost, of a random password nobody knows: what a sign-in with an
    // unknown e-mail is checked against, so it costs what a known one does.
    const QString& decoy() const { return m_decoy; }

    static constexpr int kDefaultCost = 100;

private:
    int m_iterations;
    QString m_decoy;
};
