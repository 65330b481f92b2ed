#pragma once
#include <QString>

namespace velarin {

struct AppConfig;

// Addresses of a lecture, from the configured roots.
namespace VideoAddresses {

// youtubeImageRoot, "/vi/", the code, "/mqdefault.jpg" (one slash between root and "vi").
QString thumbnail(const AppConfig& config, const QString& videoCode);
// The video played when a screen has no lecture at the asked position.
inline constexpr const char* kDefaultVideoCode = "qxOkaU6RVz4";

// youtubeLinkRoot followed by the code: the media the mobile player plays.
QString media(const AppConfig& config, const QString& videoCode);
// videoPageRoot, "?videoId=", the code, "&waterMark=" and the watermark encoded as a query
// value ("&waterMark=" stays even when the watermark is empty).
QString desktopPage(const AppConfig& config, const QString& videoCode, const QString& waterMark);

} // namespace VideoAddresses

} // namespace velarin
