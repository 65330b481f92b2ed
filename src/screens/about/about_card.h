#pragma once
#include <QWidget>

namespace velarin {

class ExpandablePanel;

// The about page's card: the logo on a dark band, then the panel "عن الشركـة" that opens on
// the academy's presentation (logo, "من نحن", the paragraph). Starts closed; opening it
// scrolls it into view. Its Arabic texts show as they are in both languages.
class AboutCard : public QWidget
{
    Q_OBJECT
public:
    explicit AboutCard(QWidget* parent = nullptr);

    ExpandablePanel* panel() const { return m_panel; }

    static const QString kHeader;
    static const QString kWhoWeAre;
    static const QString kParagraph;

private:
    QWidget* _buildHeaderCompany();
    QWidget* _buildTitle();
    QWidget* _buildExperienceRow();

    ExpandablePanel* m_panel;
};

} // namespace velarin
