/*
 * Draws two loading indicators. Spinner runs an endless animation whose value becomes m_angle and
 * requests a repaint, and paintEvent() draws the arc from that angle; the show and hide events
 * start and stop it. ThinProgressBar only configures a QProgressBar.
 */
#include "widgets/controls/spinner.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/translation.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/theme.h"

namespace velarin {

Spinner::Spinner(int diameter, QWidget* parent)
    : QWidget(parent), m_diameter(diameter), m_spin(new QVariantAnimation(this))
{
    setAccessibleName(Velarin::tr("Loading"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // One turn a second without end; 0 and 360 draw the same arc, so the loop has no visible jump.
    m_spin->setStartValue(0);
    m_spin->setEndValue(360);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_angle = v.toInt();
        update();
    });
}

QWidget* Spinner::centred(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->addStretch();
    layout->addWidget(new Spinner(40, box), 0, Qt::AlignCenter);
    layout->addStretch();
    return box;
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen, 4 wide, reaches 2 past the circle on each side: a diameter of 40 needs 44, and
    // sizeHint() gives 48.
    QRectF r(0, 0, m_diameter, m_diameter);
    r.moveCenter(QRectF(rect()).center());
    p.setPen(QPen(Theme::color(ColorRole::BrandText), 4, Qt::SolidLine, Qt::RoundCap));
    // drawArc() counts sixteenths of a degree, counterclockwise when positive, so the minus turns
    // the arc clockwise: at 90 it starts at -1440 and spans 4320, three quarters of a circle.
    p.drawArc(r, -m_angle * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent* event)
{
    m_spin->start();
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent* event)
{
    m_spin->stop();
    QWidget::hideEvent(event);
}

ThinProgressBar::ThinProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 0);
    setTextVisible(false);
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(Velarin::tr("Loading"));
    RolePalette::set(this, QPalette::Highlight, ColorRole::BrandText);
}

} // namespace velarin
