#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The bundled Font Awesome icons (assets/icons/<name>.svg), tinted by replacing
// "currentColor", sharp at any size. Names: "user", "right-from-bracket", "arrow-left",
// "wallet", "play", "telegram", … (see assets/icons).
namespace Icons {

QIcon icon(const QString& name, const QColor& color);
QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1);

// A black-on-transparent picture (the tab icons under assets/Images) in another colour.
QPixmap tinted(const QString& resourcePath, const QColor& color, QSize size);

// The arrow that points back in the given reading direction.
QString backArrow(Qt::LayoutDirection direction);

} // namespace Icons
