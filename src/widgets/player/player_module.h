#pragma once
#include <QString>
#include <QStringList>
#include <QtPlugin>
#include <memory>

namespace velarin {

class VideoPlayerBackend;

// The media engine on QtMultimedia lives in its own module (velarin_player), loaded when the
// first player is made, so a start that never plays a video (every desktop start) maps
// neither QtMultimedia nor GStreamer. The module hands out engines through this interface.
class PlayerModule
{
public:
    virtual ~PlayerModule() = default;
    virtual std::unique_ptr<VideoPlayerBackend> createBackend() = 0;
};

namespace Player {

// The module, loaded on the first call and kept; null with the loader's reasons in `error`
// (and a log line) when it cannot be loaded. Looked for in the running client's own
// player folder only (InstallLayout::playerModuleFolders).
PlayerModule* module(QString* error = nullptr);
// The same, looked for in these folders only, in order.
PlayerModule* module(const QStringList& folders, QString* error = nullptr);
bool isLoaded();

} // namespace Player

} // namespace velarin

#define VelarinPlayerModule_iid "org.velarin.PlayerModule/1"
Q_DECLARE_INTERFACE(velarin::PlayerModule, VelarinPlayerModule_iid)
