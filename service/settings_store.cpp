#include "settings_store.h"
#include "database.h"

namespace SettingsStore {

bool demoMode(Database& db)
{
    const auto row = db.queryOne("SELECT value FROM settings WHERE key = 'demo'");
    return row && row->at(0).toString() == QLatin1String("1");
}

void setDemoMode(Database& db, bool on)
{
    db.run("INSERT OR REPLACE INTO settings(key, value) VALUES('demo', ?)",
           {on ? QStringLiteral("1") : QStringLiteral("0")});
}

} // namespace SettingsStore
