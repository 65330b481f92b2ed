/*
 * Reads and writes single rows of the settings table, going to the database on every call, so a
 * change shows on the next read.
 */
#include "settings_store.h"
#include "database.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace SettingsStore {

bool demoMode(Database& db)
{
    const auto row = db.queryOne("SELECT value FROM settings WHERE key = 'demo'");
    return row && row->value("value").toString() == QLatin1String("1");
}

void setDemoMode(Database& db, bool on)
{
    db.run("INSERT OR REPLACE INTO settings(key, value) VALUES('demo', ?)",
           {on ? QStringLiteral("1") : QStringLiteral("0")});
}

QString howToVideoCode(Database& db)
{
    const auto row = db.queryOne("SELECT value FROM settings WHERE key = 'info'");
    if (!row)
        return {};
    // Text that is not a JSON object parses to an empty one, so the result is then an empty
    // string.
    const QJsonObject info =
        QJsonDocument::fromJson(row->value("value").toString().toUtf8()).object();
    return info.value(QStringLiteral("recording_video")).toString();
}

} // namespace SettingsStore
