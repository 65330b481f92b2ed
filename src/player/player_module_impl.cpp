/*
 * Each call builds a separate QtMultimedia engine, and the returned unique_ptr makes the caller
 * its owner.
 */
#include "player/player_module_impl.h"

#include "player/multimedia_player_backend.h"

std::unique_ptr<VideoPlayerBackend> PlayerModuleImpl::createBackend()
{
    return std::make_unique<MultimediaPlayerBackend>();
}
