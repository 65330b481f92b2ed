/*
 * Makes a new MultimediaPlayerBackend on every call and passes its ownership to the caller.
 */
#include "player/player_module_impl.h"

#include "player/multimedia_player_backend.h"

namespace velarin {

std::unique_ptr<VideoPlayerBackend> PlayerModuleImpl::createBackend()
{
    return std::make_unique<MultimediaPlayerBackend>();
}

} // namespace velarin
