#pragma once
#include "widgets/page.h"

class LaunchCard;

// Six tiles that open the academy's links from the site information. Read once, when made.
// A home record without site information gives the six tiles with empty links (a tap on
// one does nothing).
class ContactUsScreen : public Page
{
    Q_OBJECT
public:
    explicit ContactUsScreen(QWidget* parent = nullptr);

    QList<LaunchCard*> tiles() const;

protected:
    void changeEvent(QEvent* event) override;
};
