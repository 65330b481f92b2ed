#include "core/lecture_protocol.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>

namespace LectureProtocol {

namespace {

bool isWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

int defaultPort(const QString& scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

// The decoded path would climb out of its root once a browser reads it: ".." segments,
// backslashes (read as slashes) and control characters (dropped before parsing).
bool mayEscape(const QString& path)
{
    for (const QChar c : path)
        if (c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    for (const QStringView segment : QStringView(path).split(QLatin1Char('/')))
        if (segment == QLatin1String(".."))
            return true;
    return false;
}

} // namespace

QByteArray encode(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QJsonObject> decode(const QByteArray& line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<double> seconds(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double s = value.toDouble();
    if (!std::isfinite(s) || s < 0 || s > kMaxSeconds)
        return std::nullopt;
    return s;
}

bool isAllowed(const QUrl& url, const QList<QUrl>& roots)
{
    if (!url.isValid() || url.isRelative() || !isWebScheme(url.scheme()) || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        return false;
    QString path = url.path(QUrl::FullyDecoded);
    if (mayEscape(path))
        return false;
    if (path.isEmpty())
        path = QStringLiteral("/");
    const int port = url.port(defaultPort(url.scheme()));
    for (const QUrl& root : roots) {
        if (!root.isValid() || root.scheme() != url.scheme() || root.host() != url.host() ||
            root.port(defaultPort(root.scheme())) != port)
            continue;
        QString rootPath = root.path(QUrl::FullyDecoded);
        if (!rootPath.endsWith(QLatin1Char('/')))
            rootPath += QLatin1Char('/');
        if (path.startsWith(rootPath) || path + QLatin1Char('/') == rootPath)
            return true;
    }
    return false;
}

} // namespace LectureProtocol
