#pragma once
#include <QString>
#include <QtPlugin>
#include <memory>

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

#define VelarinPlayerModule_iid "org.velarin.PlayerModule/1"
Q_DECLARE_INTERFACE(PlayerModule, VelarinPlayerModule_iid)

namespace Player {

// The module, loaded on the first call and kept; null with the loader's reasons in `error`
// (and a log line) when it cannot be loaded. Looked for where an install puts it, in the build's
// module directory, then in "player" beside the executable.
PlayerModule* module(QString* error = nullptr);
bool isLoaded();

} // namespace Player
