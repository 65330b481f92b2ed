/*
 * Offers the backend factory as a Qt plugin, so a loader can reach it through the PlayerModule
 * interface.
 */
#pragma once
#include <QObject>

#include "widgets/player/player_module.h"

namespace velarin {

class PlayerModuleImpl : public QObject, public PlayerModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VelarinPlayerModule_iid)
    Q_INTERFACES(velarin::PlayerModule)
public:
    std::unique_ptr<VideoPlayerBackend> createBackend() override;
};

} // namespace velarin
