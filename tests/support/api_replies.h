#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace velarin {

// Reply bodies for fixture servers.
namespace ApiReplies {

// {"status": "success", "message": "", "data": data}
inline QByteArray envelope(const QJsonValue& data)
{
    return QJsonDocument(QJsonObject{{"status", "success"}, {"message", ""}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// {"status": "error", "message": message}
inline QByteArray error(const QString& message)
{
    return QJsonDocument(QJsonObject{{"status", "error"}, {"message", message}})
        .toJson(QJsonDocument::Compact);
}

// A small PNG picture.
inline QByteArray png(const QColor& color = Qt::red, int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace ApiReplies

} // namespace velarin
