#pragma once
#include <QStringList>

class QWidget;

namespace velarin {

// The texts showing in a window that do not fit where they are drawn, each as
// "Class objectName \"text\": why". A label must have room for its text (a wrapping one for its
// lines at its width), an ElidedLabel may cut its text but must have room for its lines and
// keep the whole text as its accessible name, a tool button (the app's buttons), field or list box
// must have the size its text needs, and none may reach past the widgets around it (outside
// scrolled content).
QStringList clippedTexts(QWidget* window);

} // namespace velarin
