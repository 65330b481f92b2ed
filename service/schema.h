#pragma once
class Database;

// Creates every table the service needs; safe to run on an existing database.
void createSchema(Database& db);
