#include "pictures/picture_file.h"

#include <QImageReader>

QImage readPictureFile(const QString& path)
{
    QImageReader reader(path);
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        // Asking the plugins whether they read the file would load every one of them.
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
    return reader.read();
}
