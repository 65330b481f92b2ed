/*
 * Qt plugin root object: a loader that casts it to PlayerModule can ask for a player engine
 * without knowing the engine's class.
 */
#pragma once
#include <QObject>

#include "widgets/player/player_module.h"

class PlayerModuleImpl : public QObject, public PlayerModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VelarinPlayerModule_iid)
    Q_INTERFACES(PlayerModule)
public:
    std::unique_ptr<VideoPlayerBackend> createBackend() override;
};
