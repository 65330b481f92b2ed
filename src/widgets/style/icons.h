#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include "widgets/style/theme_colors.h"

class QLabel;

namespace velarin {

// The bundled Font Awesome icons (assets/icons/<name>.svg), tinted by replacing
// "currentColor", sharp at any size. Names: "user", "right-from-bracket", "arrow-left",
// "wallet", "play", "telegram", … (see assets/icons).
namespace Icons {

// Tinted with a role's colour in the theme showing when it is drawn.
QIcon icon(const QString& name, ColorRole role);
QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1);

// Shows the icon as the label's picture in a role's colour, in whichever theme shows.
void setPixmap(QLabel* label, const QString& name, ColorRole role, int size);

// A black-on-transparent picture (the tab icons under assets/Images) in another colour.
QPixmap tinted(const QString& resourcePath, const QColor& color, QSize size);

// The arrow that points back in the given reading direction.
QString backArrow(Qt::LayoutDirection direction);

} // namespace Icons

} // namespace velarin
