/*
 * Stacks a checkable header button over a body that starts hidden. Header clicks and outside
 * callers both go through setExpanded(), which keeps check mark, visibility and icon in step.
 */
#include "widgets/controls/expandable_panel.h"

#include <QVBoxLayout>

#include "widgets/controls/buttons.h"
#include "widgets/style/icons.h"
#include "widgets/style/theme.h"

namespace velarin {

ExpandablePanel::ExpandablePanel(const QString& title, QWidget* body, QWidget* parent)
    : QWidget(parent), m_header(Buttons::iconText(QStringLiteral("chevron-down"), title,
                                                  TextStyles::body().withRole(ColorRole::BrandText),
                                                  ColorRole::BrandText, this)),
      m_body(body)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setCheckable(true);
    layout->addWidget(m_header);
    // The layout makes the body a child of the panel, which then owns it.
    layout->addWidget(body);
    body->setVisible(false);
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
}

void ExpandablePanel::setExpanded(bool expanded)
{
    // Set before the early return, so the header matches even if nothing else changes.
    // setChecked() doesn't emit clicked, so this can't loop.
    m_header->setChecked(expanded);
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_body->setVisible(expanded);
    m_header->setIcon(
        Icons::icon(expanded ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down"),
                    ColorRole::BrandText));
    // Sent last, so listeners find the new state in place.
    Q_EMIT expandedChanged(expanded);
}

} // namespace velarin
