#pragma once
#include <QString>

class Database;

// Switches and site information kept in the settings table.
namespace SettingsStore {
bool demoMode(Database& db);
void setDemoMode(Database& db, bool on);
// The video code of the how-to video named in the site information; empty when none.
QString howToVideoCode(Database& db);
} // namespace SettingsStore
