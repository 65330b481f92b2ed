/*
 * Turns a percentage choice or the system's font size into one factor and hands it to TextStyles,
 * whose scale is global to the process. restore() and choose() set m_percent before applyScale(),
 * because factor() derives the scale from it. Constructing the object applies nothing until one of
 * them runs.
 */
#include "widgets/style/text_size.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QtGlobal>

#include "core/logging.h"
#include "core/preferences.h"
#include "widgets/style/text_styles.h"

namespace velarin {

namespace {

constexpr double kLargestSystemFactor = 1.5;

double standardSystemPoints()
{
#if defined(Q_OS_WIN)
    return 9;
#elif defined(Q_OS_MACOS)
    return 13;
#else
    // The variable may hold a list such as "ubuntu:GNOME", so it is lowered and searched rather
    // than compared.
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toLower();
    return desktop.contains("gnome") ? 11 : 10;
#endif
}

} // namespace

const QList<int>& TextSize::choices()
{
    static const QList<int> kChoices{100, 115, 130, 150};
    return kChoices;
}

TextSize::TextSize(double systemFactor, QObject* parent)
    : QObject(parent), m_systemFactor(qBound(1.0, systemFactor, kLargestSystemFactor))
{}

TextSize::~TextSize()
{
    TextStyles::setScale(1.0);
}

double TextSize::fromSystem()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 1.0;
    const double points = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    if (points <= 0)
        return 1.0;
    // On a 10 pt desktop, a 12 pt font gives 1.2, 9 pt is raised to 1 and 20 pt stops at 1.5.
    return qBound(1.0, points / standardSystemPoints(), kLargestSystemFactor);
}

double TextSize::factor() const
{
    // An explicit choice replaces the system's factor instead of multiplying it: with a system
    // factor of 1.5, choosing 115 gives 1.15.
    return m_percent == kStandard ? m_systemFactor : m_percent / 100.0;
}

void TextSize::restore()
{
    int restored = kStandard;
    try {
        const std::optional<int> stored = Preferences::getInt(kKey);
        if (stored && choices().contains(*stored))
            restored = *stored;
        else if (stored)
            qCWarning(lcUi) << "stored text size" << *stored << "is not offered; using 100";
    } catch (const PreferencesReadError& e) {
        qCWarning(lcUi).noquote() << QString::fromUtf8(e.what()) + QStringLiteral("; using 100");
    }
    m_percent = restored;
    applyScale();
}

void TextSize::choose(int percent)
{
    if (!choices().contains(percent)) {
        qCWarning(lcUi) << "text size" << percent << "is not offered";
        return;
    }
    // Saved before the equality test, so choosing the 100 that restore() fell back to still
    // overwrites an unusable stored value.
    Preferences::save(kKey, percent);
    if (percent == m_percent)
        return;
    m_percent = percent;
    qCInfo(lcUi) << "text size" << percent;
    applyScale();
    Q_EMIT changed(percent);
}

void TextSize::applyScale() const
{
    TextStyles::setScale(factor());
}

} // namespace velarin
