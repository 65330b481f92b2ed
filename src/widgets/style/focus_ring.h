#pragma once
#include <QObject>
#include <QPointer>

class QApplication;
class QWidget;

namespace velarin {

// Draws a ring in the theme's focus colour around the control that got keyboard focus (Tab,
// Shift+Tab or a shortcut), so focus is always visible whatever the control draws itself. A mouse
// click hides it. Theme::apply installs it once per application.
class FocusRing : public QObject
{
    Q_OBJECT
public:
    static void install(QApplication& app);
    // The control the ring is around (null when hidden). For tests.
    static QWidget* target();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QObject* parent);
    void follow(QWidget* widget);
    void place();

    // Kept as a QObject: it is compared with objects that may be half destroyed, where a
    // downcast to QWidget is no longer valid.
    QPointer<QObject> m_target;
    QPointer<QWidget> m_ring; // a child of the target's parent; remade when that parent dies
};

} // namespace velarin
