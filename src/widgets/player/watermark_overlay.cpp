/*
 * Moves one of three equal labels across the overlay at a time. The animation feeds its value into
 * m_v, and place() adds anchor(), the starting corner, and offset(), the path, to get each label's
 * position; a new text or size goes through place() too. When a run finishes, nextRun() picks the
 * next label and restarts the animation, so the cycle goes on by itself after start().
 */
#include "widgets/player/watermark_overlay.h"

#include <QLabel>
#include <QVariantAnimation>

#include "widgets/style/role_palette.h"
#include "widgets/style/theme.h"

namespace velarin {

WatermarkOverlay::WatermarkOverlay(const QString& text, QWidget* parent)
    : QWidget(parent), m_motion(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("waterMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = this->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Bold);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("waterMark%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        // Faint light text on a faint shade: a mark over the picture, not a text to read.
        RolePalette::set(label, QPalette::WindowText, ColorRole::Watermark);
        Theme::fillBackground(label, ColorRole::WatermarkBacking);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setVisible(i == 0);
        m_labels[i] = label;
    }
    // The three labels must exist by now, because setText() and place() go through the whole
    // array.
    setText(text);

    m_motion->setStartValue(0.0);
    m_motion->setEndValue(1.0);
    m_motion->setDuration(kRunMs);
    connect(m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_v = value.toReal();
        place();
    });
    connect(m_motion, &QVariantAnimation::finished, this, &WatermarkOverlay::nextRun);
}

void WatermarkOverlay::setText(const QString& text)
{
    for (QLabel* label : m_labels) {
        label->setText(text);
        // The label needs its new size before place() runs, as anchor() subtracts its width from
        // the frame's.
        label->adjustSize();
    }
    place();
}

QString WatermarkOverlay::text() const
{
    return m_labels[0]->text();
}

void WatermarkOverlay::start()
{
    if (m_started)
        return;
    m_started = true;
    m_motion->start();
}

QPointF WatermarkOverlay::offset(int label, qreal v, QSizeF window)
{
    const qreal w = window.width();
    const qreal h = window.height();
    const bool landscape = w > h;
    // At v = 0.5 label 0 has moved by (-640, 360) in a 1280 x 720 window, but by about (-154, 95)
    // in a 400 x 800 one. A square window counts as portrait.
    const qreal dy = landscape ? h * v : h * v / 4.2;
    switch (label) {
    case 0:
        return {landscape ? -w * v : -(w / 1.3) * v, dy};
    case 1:
        return {landscape ? w * v : (w / 1.3) * v, dy};
    default:
        return {landscape ? v - w / 3.7 : v, dy};
    }
}

QPointF WatermarkOverlay::anchor(int label, QSizeF frame, QSizeF labelSize)
{
    switch (label) {
    case 0:
        return {frame.width() - labelSize.width(), 0};
    case 1:
        return {-2, 0};
    default:
        return {frame.width() - 150 - labelSize.width(), 0};
    }
}

void WatermarkOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void WatermarkOverlay::place()
{
    // The path scales with the top-level window, the anchor with the overlay: in a landscape
    // window 720 high, a label in a 360-high overlay is below its bottom edge from v = 0.5.
    const QSizeF window = this->window()->size();
    for (int i = 0; i < 3; ++i) {
        QLabel* label = m_labels[i];
        const QPointF at = anchor(i, size(), label->size()) + offset(i, m_v, window);
        label->move(qRound(at.x()), qRound(at.y()));
        label->setVisible(i == m_current);
    }
}

void WatermarkOverlay::nextRun()
{
    m_current = (m_current + 1) % 3;
    // Reset before place(), or the next label would first show at the end of its path.
    m_v = 0;
    place();
    m_motion->start();
}

} // namespace velarin
