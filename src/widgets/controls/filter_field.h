#pragma once
#include <QLineEdit>

class QLayout;
class QWidget;

namespace velarin {

// The find-as-you-type field above a list: named "Search" for the screen reader and as its
// hint, laid out in the reading direction. Ctrl+F anywhere in `scope` focuses it; Esc clears
// a field that holds text and, on an empty field, is left to the window's Back.
// The list filters on filterChanged (SearchText::matches).
class FilterField : public QLineEdit
{
    Q_OBJECT
public:
    explicit FilterField(QWidget* scope, QWidget* parent = nullptr);

    void retranslate();
    // A new layout holding the field with the padding it has above a list.
    QLayout* paddedRow();

Q_SIGNALS:
    void filterChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
};

} // namespace velarin
