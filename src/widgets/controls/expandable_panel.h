#pragma once
#include <QWidget>

namespace velarin {

class ActionButton;

// A header that opens and closes the body under it (chevron down = closed, up = open).
// The header is a button: Tab reaches it, Enter or Space toggles it.
//
//   auto* panel = new ExpandablePanel(Velarin::tr("Details"), detailsWidget);
class ExpandablePanel : public QWidget
{
    Q_OBJECT
public:
    ExpandablePanel(const QString& title, QWidget* body, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    ActionButton* header() const { return m_header; }
    QWidget* body() const { return m_body; }

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    ActionButton* m_header;
    QWidget* m_body;
    bool m_expanded = false;
};

} // namespace velarin
