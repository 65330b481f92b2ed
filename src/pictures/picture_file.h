#pragma once
#include <QImage>
#include <QString>

namespace velarin {

// Reads a picture file or a ":/…" resource. A PNG (the app's own pictures) is read by Qt's
// built-in reader alone: the image-format plugins (JPEG, GIF, SVG, …) are loaded only once a
// picture of another kind is read, not for the first screens. Null when it cannot be read.
QImage readPictureFile(const QString& path);
// The size a picture file would read at, from its header alone; empty when it cannot be read.
QSize pictureFileSize(const QString& path);

} // namespace velarin
