#pragma once
#include <QObject>

#include "lecture_link/lecture_protocol.h"

class QWidget;

namespace velarin {

// The player's keys pressed while the focus is in `scope` (the widget or one of its children in
// its window), taken before the focused widget sees them and reported instead, except where
// that widget takes the key for itself as it would over a shortcut (a text field types it).
// Keys are read as LectureProtocol::playerKey reads an event: by the character they give, or
// by their place where the layout gives another script's letters (Arabic). Watches the
// application for as long as it lives.
class PlayerKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit PlayerKeyFilter(QWidget* scope);

Q_SIGNALS:
    void pressed(LectureProtocol::PlayerKey key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_scope;
};

} // namespace velarin
