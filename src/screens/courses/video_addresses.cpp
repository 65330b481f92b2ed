/*
 * Joins the configured roots with a video code into the thumbnail, media and page addresses;
 * nothing is fetched here.
 */
#include "screens/courses/video_addresses.h"

#include <QUrl>

#include "core/app_config.h"

namespace velarin {

namespace VideoAddresses {

QString thumbnail(const AppConfig& config, const QString& videoCode)
{
    QString root = config.youtubeImageRoot.toString();
    // Trailing slashes go, so a root ending in "img//" gives "img/vi/" rather than "img///vi/".
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root + QStringLiteral("/vi/") + videoCode + QStringLiteral("/mqdefault.jpg");
}

QString media(const AppConfig& config, const QString& videoCode)
{
    return config.youtubeLinkRoot.toString() + videoCode;
}

QString desktopPage(const AppConfig& config, const QString& videoCode, const QString& waterMark)
{
    // Encoding keeps the watermark a single query value: "a&b c" becomes "a%26b%20c", so its "&"
    // starts no new parameter.
    return config.videoPageRoot.toString() + QStringLiteral("?videoId=") + videoCode +
           QStringLiteral("&waterMark=") + QString::fromLatin1(QUrl::toPercentEncoding(waterMark));
}

} // namespace VideoAddresses

} // namespace velarin
