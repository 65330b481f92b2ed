#pragma once
class Database;

// Switches kept in the settings table.
namespace SettingsStore {
bool demoMode(Database& db);
void setDemoMode(Database& db, bool on);
} // namespace SettingsStore
