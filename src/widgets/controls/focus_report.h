#pragma once
#include <QObject>

class QAbstractItemView;

namespace velarin {

// Tells assistive technology what the keyboard focus reached, in the order a screen reader
// needs. Qt reports a focus change only after the widget's own focus-in handling, and by then
// a line edit has reported its caret (its first focus, or a Tab that selects its text): a
// screen reader that hears the caret of a field that already has the focus takes the field
// as announced and stays silent. Here a line edit handles its focus-in once Qt has reported
// the focus (the next turn of the event loop), and an item view's current item is reported
// after the view, so that the item reached is what is spoken, not only the list around it.
// Nothing changes while no assistive technology listens.
//
// Installed once for the application (install()), like the accessible factories.
class FocusReport : public QObject
{
    Q_OBJECT
public:
    static void install();

    // The view's current item as the focus (nothing when the view has none).
    static void reportCurrentItem(QAbstractItemView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    bool m_redelivering = false;
};

} // namespace velarin
