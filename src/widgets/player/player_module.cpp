/*
 * Searches a list of folders for the player plugin and keeps the first one that loads. Both forms
 * of module() and isLoaded share one pointer: once it is set, later calls return it without
 * looking at their folders, while a failed search leaves it null, so the next call tries again.
 */
#include "widgets/player/player_module.h"

#include <QDir>
#include <QPluginLoader>

#include "core/install_layout.h"
#include "core/logging.h"

namespace velarin {

namespace {

PlayerModule* loaded = nullptr;

} // namespace

namespace Player {

PlayerModule* module(QString* error)
{
    return module(InstallLayout::ofThisProcess().playerModuleFolders(), error);
}

PlayerModule* module(const QStringList& folders, QString* error)
{
    if (loaded)
        return loaded;
    QStringList reasons;
    for (const QString& folder : folders) {
        // The name has no suffix; QPluginLoader tries the platform's own.
        QPluginLoader loader(QDir(folder).filePath(QStringLiteral("velarin_player")));
        // The engines it makes run its code: it stays loaded for the rest of the run.
        loader.setLoadHints(QLibrary::PreventUnloadHint);
        QObject* instance = loader.instance();
        // The cast gives null both when nothing loaded and when the plugin is of another kind; the
        // reason recorded below tells the two apart.
        if (auto* m = qobject_cast<PlayerModule*>(instance)) {
            qCInfo(lcUi) << "player module loaded from" << loader.fileName();
            loaded = m;
            return loaded;
        }
        reasons << (instance ? loader.fileName() + QStringLiteral(": not a player module")
                             : loader.errorString());
    }
    const QString why = reasons.isEmpty() ? QStringLiteral("no module") : reasons.join(u"; ");
    qCWarning(lcUi).noquote() << "player module not loaded:" << why;
    if (error)
        *error = why;
    return nullptr;
}

bool isLoaded()
{
    return loaded != nullptr;
}

} // namespace Player

} // namespace velarin
