/*
 * Offers the playback rates as a list with a button for 1x, and reports when the student picks a
 * different one. setRate only shows a rate; choose, which both widgets call, also emits
 * rateChosen, so an owner can pass the player's rate back through setRate without causing a loop.
 */
#include "widgets/player/speed_control.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "core/number_display.h"
#include "core/translation.h"
#include "student/study_note.h"

namespace velarin {

SpeedControl::SpeedControl(const NumberDisplay& numbers, QWidget* parent)
    : QWidget(parent), m_numbers(numbers), m_rates(new QComboBox), m_reset(new QToolButton),
      m_reason(new QLabel), m_unavailableReason(QT_TRANSLATE_NOOP(
                                "Velarin", "This page has no video whose speed can be set"))
{
    setObjectName(QStringLiteral("speedControl"));
    m_rates->setObjectName(QStringLiteral("speedRates"));
    m_reset->setObjectName(QStringLiteral("speedReset"));
    m_rates->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Quarters are exact in binary, so the sum reaches the last rate without rounding and findData
    // can match by equality. A step such as 0.1 would upset both.
    for (double rate = kSlowestRate; rate <= kFastestRate; rate += kRateStep)
        m_rates->addItem(QString(), rate);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rates);
    layout->addWidget(m_reset);
    layout->addWidget(m_reason);
    m_reason->setObjectName(QStringLiteral("speedUnavailable"));
    m_reason->setWordWrap(true);
    m_reason->hide();
    // activated comes only from the user, not from setCurrentIndex, so setRate does not lead back
    // into choose.
    connect(m_rates, &QComboBox::activated, this,
            [this](int index) { choose(m_rates->itemData(index).toDouble()); });
    connect(m_reset, &QToolButton::clicked, this, [this] { choose(1); });
    setRate(1);
    retranslate();
}

void SpeedControl::setRate(double rate)
{
    // A rate missing from the list would make findData give -1 and leave the box blank; falling
    // back to 1 avoids that.
    m_rate = isPlaybackRate(rate) ? rate : 1.0;
    m_rates->setCurrentIndex(m_rates->findData(m_rate));
    m_reset->setEnabled(m_available && m_rate != 1);
}

void SpeedControl::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    m_rates->setEnabled(available);
    m_reset->setEnabled(available && m_rate != 1);
    m_reason->setVisible(!available);
    retranslate();
}

void SpeedControl::setUnavailableReason(const char* text)
{
    // Only the pointer is kept, so the text must live as long as the control, as a string literal
    // does.
    m_unavailableReason = text;
    retranslate();
}

// From 2.25, two steps up would be 2.75 and are held at 2.5.
double SpeedControl::stepped(double rate, int steps)
{
    return std::clamp(rate + steps * kRateStep, kSlowestRate, kFastestRate);
}

QString SpeedControl::rateText(double rate) const
{
    return Velarin::tr("%1x").arg(m_numbers.rate(rate));
}

void SpeedControl::choose(double rate)
{
    // Picking the rate already in use refreshes the widgets but sends no signal.
    if (rate == m_rate) {
        setRate(rate);
        return;
    }
    setRate(rate);
    Q_EMIT rateChosen(m_rate);
}

void SpeedControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        retranslate();
}

void SpeedControl::retranslate()
{
    for (int i = 0; i < m_rates->count(); ++i)
        m_rates->setItemText(i, rateText(m_rates->itemData(i).toDouble()));
    m_reset->setText(rateText(1));
    m_rates->setAccessibleName(Velarin::tr("Playback speed"));
    m_reset->setAccessibleName(Velarin::tr("Normal speed"));
    const QString reason = m_available ? QString() : Velarin::tr(m_unavailableReason);
    m_reason->setText(reason);
    // Comes after the accessible names are set, because they serve as tooltips while the control
    // is available.
    for (QWidget* w : {static_cast<QWidget*>(m_rates), static_cast<QWidget*>(m_reset)}) {
        w->setToolTip(reason.isEmpty() ? w->accessibleName() : reason);
        w->setAccessibleDescription(reason);
    }
}

} // namespace velarin
