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

private:
    void seedCatalogue();
    void seedSite();
    void seedAccounts();

    Database& m_db;
    const PasswordHasher& m_hasher;
};
