#pragma once
#include <QLabel>

namespace velarin {

// A short status line that screen readers read out when it changes: announce() shows the text
// and tells assistive technology that the label's name and value changed (the label's
// accessible name is its text).
class LiveAnnouncer : public QLabel
{
    Q_OBJECT
public:
    explicit LiveAnnouncer(QWidget* parent = nullptr);

    void announce(const QString& text);

Q_SIGNALS:
    // For whoever follows what was said (tests, logs).
    void announced(const QString& text);
};

} // namespace velarin
