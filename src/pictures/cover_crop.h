#pragma once
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace velarin {

// The picture scaled to cover `size` (device-independent pixels at that pixel ratio), keeping
// its aspect ratio and cutting what overflows around the centre. Opaque when the picture is
// (so it is drawn by copying, not blending). A null picture gives a transparent one of that
// size. The QImage form may run on any thread.
QImage coverCrop(const QImage& source, QSize size, qreal dpr);
QPixmap coverCrop(const QPixmap& source, QSize size, qreal dpr);

} // namespace velarin
