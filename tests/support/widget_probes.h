#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace velarin {

class PlainDialog;

// What a test asks of widgets the way a student or a screen reader meets them.

// The rows' names as a screen reader is given them: the list's accessible interface, made
// anew (Qt 6.4 keeps a list's cell interfaces by row past an insertion above them).
QStringList accessibleRowNames(QWidget* list);

// Types text as a keyboard would, any script (QTest's own typing knows Latin-1 alone).
void typeText(QWidget* widget, const QString& text);

// The dialog of that object name shown now (a window of its own or one inside another), or
// null.
PlainDialog* dialogNamed(const QString& name);

} // namespace velarin
