/*
 * Finds the player plugin on disk, loads it and keeps one pointer to it for the process.
 * Player::module() tries the files from candidates() in order and stops at the first whose root
 * object casts to PlayerModule. Success is cached in `loaded`; a failure is not, so the next call
 * searches again.
 */
#include "widgets/player/player_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include "core/logging.h"

#ifndef VELARIN_PLAYER_MODULE_DIR
#define VELARIN_PLAYER_MODULE_DIR ""
#endif
#ifndef VELARIN_PLAYER_FROM_BIN
#define VELARIN_PLAYER_FROM_BIN "player"
#endif

namespace {

PlayerModule* loaded = nullptr;

QStringList candidates()
{
    const QString bin = QCoreApplication::applicationDirPath() + u'/';
    QStringList dirs{bin + QStringLiteral(VELARIN_PLAYER_FROM_BIN)};
    if (const QString built = QStringLiteral(VELARIN_PLAYER_MODULE_DIR); !built.isEmpty())
        dirs << built;
    dirs << bin + QStringLiteral("player");
    // With VELARIN_PLAYER_FROM_BIN left at its default, the first and last folders are the same
    // path; without this its failure would be reported twice.
    dirs.removeDuplicates();
    QStringList files;
    for (const QString& dir : dirs)
        files << QDir(dir).filePath(QStringLiteral("velarin_player"));
    return files;
}

} // namespace

namespace Player {

PlayerModule* module(QString* error)
{
    if (loaded)
        return loaded;
    QStringList reasons;
    for (const QString& file : candidates()) {
        QPluginLoader loader(file);
        // The engines it makes run its code: it stays loaded for the rest of the run.
        loader.setLoadHints(QLibrary::PreventUnloadHint);
        QObject* instance = loader.instance();
        // instance() is null when loading failed, and the cast passes null through, so both kinds
        // of failure reach the line that collects reasons.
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
