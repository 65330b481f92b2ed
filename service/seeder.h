#pragma once
class Database;
class PasswordHasher;

// Fills a fresh database from the seed files under service/data (compiled in as resources).
// Does nothing when the catalogue is already there, so writes survive a restart.
class Seeder
{
public:
    Seeder(Database& db, const PasswordHasher& hasher);
    void seedIfEmpty();
    // Gives lectures of a database seeded by an earlier service, whose video codes anyone
    // could work out from the lecture's number, random codes like a new seed's.
    void replaceGuessableLectureCodes();

private:
    void seedCatalogue();
    void seedSite();
    void seedAccounts();

    Database& m_db;
    const PasswordHasher& m_hasher;
};
