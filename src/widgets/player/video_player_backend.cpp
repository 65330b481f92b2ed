#include "widgets/player/video_player_backend.h"

#include "widgets/player/multimedia_player_backend.h"

namespace {
VideoPlayerBackend::Factory& factory()
{
    static VideoPlayerBackend::Factory f;
    return f;
}
} // namespace

std::unique_ptr<VideoPlayerBackend> VideoPlayerBackend::create()
{
    if (factory())
        return factory()();
    return std::make_unique<MultimediaPlayerBackend>();
}

void VideoPlayerBackend::setFactory(Factory f)
{
    factory() = std::move(f);
}
