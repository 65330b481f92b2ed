#pragma once
#include <QObject>

#include "lecture_link/lecture_protocol.h"

namespace velarin {

// The player's keys pressed anywhere in this process's windows, taken before the page sees
// them and said to the client instead (the helper plays nothing itself), except while the
// page's own text field has the focus: there they type. Keys are read by their character or,
// on a layout of another script, by their place (LectureProtocol::playerKey). Installed only
// for a lecture's player; watches the application it is installed on
// (QCoreApplication::installEventFilter).
class PlayerKeys : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void pressed(LectureProtocol::PlayerKey key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace velarin
