#include "screens/courses/video_addresses.h"

#include <QUrl>

#include "app/app_context.h"

namespace VideoAddresses {

QString thumbnail(const QString& videoCode)
{
    QString root = AppContext::current()->config().youtubeImageRoot.toString();
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root + QStringLiteral("/vi/") + videoCode + QStringLiteral("/mqdefault.jpg");
}

QString media(const QString& videoCode)
{
    return AppContext::current()->config().youtubeLinkRoot.toString() + videoCode;
}

QString desktopPage(const QString& videoCode, const QString& waterMark)
{
    return AppContext::current()->config().videoPageRoot.toString() + QStringLiteral("?videoId=") +
           videoCode + QStringLiteral("&waterMark=") +
           QString::fromLatin1(QUrl::toPercentEncoding(waterMark));
}

} // namespace VideoAddresses
