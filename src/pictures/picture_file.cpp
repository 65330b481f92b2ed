#include "pictures/picture_file.h"

#include <QImageReader>

namespace velarin {

namespace {

void pickReader(QImageReader& reader, const QString& path)
{
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        // Asking the plugins whether they read the file would load every one of them.
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
}

} // namespace

QImage readPictureFile(const QString& path)
{
    QImageReader reader(path);
    pickReader(reader, path);
    return reader.read();
}

QSize pictureFileSize(const QString& path)
{
    QImageReader reader(path);
    pickReader(reader, path);
    return reader.canRead() ? reader.size() : QSize();
}

} // namespace velarin
