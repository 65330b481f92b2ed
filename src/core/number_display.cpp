/*
 * Turns numbers into text in two stages. Free functions first build a Western form with the C
 * locale or plain arithmetic, independent of the user's settings. NumberDisplay then swaps digits,
 * and for numeric values the separators too, when eastern() says so. That answer is worked out on
 * each call from the app language, the stored choice and the system locale's digits, so nothing
 * formatted is cached. The changed signal reports a new choice only, not a change of language.
 */
#include "core/number_display.h"

#include <QLocale>
#include <array>
#include <cmath>

#include "core/logging.h"
#include "core/preferences.h"
#include "core/translator.h"

namespace velarin {

namespace {

constexpr char16_t kEasternZero = 0x0660;
constexpr char16_t kArabicThousands = 0x066C;
constexpr char16_t kArabicDecimal = 0x066B;
constexpr char16_t kArabicPercent = 0x066A;

constexpr int kMaxLength = 20;
constexpr int kMaxDecimals = 20;

// Only a fraction may lose zeros: "12.500" becomes "12.5" and "3.000" becomes "3", but "100" has
// no point and must stay whole.
QString stripZeros(QString s)
{
    if (!s.contains(QLatin1Char('.')))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// The shortest exact form, its fraction cut to fit `budget` characters when the whole part fits.
QString format(double v, int budget)
{
    QLocale c(QLocale::C);
    c.setNumberOptions(QLocale::DefaultNumberOptions); // C omits the group separator by default
    QString s = c.toString(v, 'f', QLocale::FloatingPointShortest);
    int dot = int(s.indexOf(QLatin1Char('.')));
    if (dot >= 0 && s.size() - dot - 1 > kMaxDecimals)
        s = stripZeros(c.toString(v, 'f', kMaxDecimals));
    dot = int(s.indexOf(QLatin1Char('.')));
    // A whole part longer than the budget is returned as it is, which makes display move on to the
    // next unit.
    if (s.size() <= budget || dot < 0 || dot > budget)
        return s;
    // The point takes one character too: with a budget of 20 and the point at index 1, 18 decimals
    // remain.
    return stripZeros(c.toString(v, 'f', std::max(0, budget - dot - 1)));
}

} // namespace

QString display(std::optional<double> number)
{
    if (!number || !std::isfinite(*number))
        return QString();
    static const std::array<const char*, 6> units{"", "k", "M", "G", "T", "P"};
    double v = *number;
    // Each step divides by 1000 until number and unit fit together. For example, 1e15 gives
    // "1,000,000,000,000,000", 21 characters, so it is shown as "1,000,000,000,000k". The last
    // unit is accepted at any length.
    for (size_t i = 0; i < units.size(); ++i) {
        const QString unit = QString::fromLatin1(units[i]);
        const QString s = format(v, kMaxLength - int(unit.size()));
        if (s.size() + unit.size() <= kMaxLength || i + 1 == units.size())
            return s + unit;
        v /= 1000.0;
    }
    return QString();
}

QString convertNumber2english(const QString& text)
{
    QString out = text;
    for (QChar& ch : out) {
        const char16_t u = ch.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            ch = QChar(u'0' + (u - 0x0660));
    }
    return out;
}

QString clockText(std::chrono::milliseconds moment)
{
    // Part seconds are dropped, so 59,999 ms reads "0:59", and a negative moment counts as zero.
    const auto seconds =
        std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(moment).count());
    const qint64 hours = seconds / 3600;
    // For 3725 seconds: 1 hour, 62 % 60 = 2 minutes and 5 seconds, giving "1:02:05".
    const qint64 minutes = seconds / 60 % 60;
    const QString secs = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(secs);
    return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(secs);
}

// The system locale is examined once, here. Its language alone does not decide, since some Arabic
// locales write Western digits; the zero digit must be U+0660 as well.
NumberDisplay::NumberDisplay(const LanguageHost& languages, const QLocale& system, QObject* parent)
    : QObject(parent), m_languages(languages),
      m_systemEastern(system.language() == QLocale::Arabic &&
                      system.zeroDigit() == QString(QChar(kEasternZero)))
{}

// These strings are what the preferences hold, so renaming one would make choices already stored
// under it unknown to restore.
QString NumberDisplay::keyOf(DigitChoice choice)
{
    switch (choice) {
    case DigitChoice::Eastern:
        return QStringLiteral("eastern");
    case DigitChoice::Western:
        return QStringLiteral("western");
    case DigitChoice::System:
        break;
    }
    return QStringLiteral("system");
}

// Inverts keyOf by trying each listed choice, so a new choice must be added to this list or its
// stored key will not be recognised. The match is exact, including case.
std::optional<DigitChoice> NumberDisplay::choiceOf(const QString& key)
{
    for (const DigitChoice choice :
         {DigitChoice::System, DigitChoice::Eastern, DigitChoice::Western})
        if (key == keyOf(choice))
            return choice;
    return std::nullopt;
}

void NumberDisplay::restore()
{
    // Set before the read, so an empty key, an unknown key and a read error all end at System.
    DigitChoice restored = DigitChoice::System;
    try {
        const QString key = Preferences::getString(kDigitsKey);
        if (const std::optional<DigitChoice> known = choiceOf(key))
            restored = *known;
        else if (!key.isEmpty())
            qCWarning(lcCore).noquote()
                << "stored digits" << key << "unknown; following the system";
    } catch (const PreferencesReadError& e) {
        qCWarning(lcCore).noquote()
            << QString::fromUtf8(e.what()) + QStringLiteral("; following the system");
    }
    // Compared before the assignment and emitted after it, so slots see the new choice.
    const bool differs = restored != m_choice;
    m_choice = restored;
    if (differs)
        Q_EMIT changed();
}

void NumberDisplay::setChoice(DigitChoice choice)
{
    // Saved even when the choice is unchanged: after an unknown stored key, m_choice is already
    // System, and choosing System must still replace that key.
    Preferences::save(kDigitsKey, keyOf(choice));
    if (choice == m_choice)
        return;
    m_choice = choice;
    qCInfo(lcCore).noquote() << "digits:" << keyOf(choice);
    Q_EMIT changed();
}

bool NumberDisplay::eastern() const
{
    // The language comes first, so even an explicit Eastern choice has no effect outside Arabic.
    if (m_languages.locale().language() != QLocale::Arabic)
        return false;
    switch (m_choice) {
    case DigitChoice::Eastern:
        return true;
    case DigitChoice::Western:
        return false;
    case DigitChoice::System:
        break;
    }
    return m_systemEastern;
}

// Expects a bare formatted number, since every comma and point is taken for a separator: "1,234.5"
// becomes "١٬٢٣٤٫٥". Minus signs and unit letters pass through.
QString NumberDisplay::shown(const QString& western) const
{
    if (!eastern())
        return western;
    QString out = western;
    for (QChar& ch : out) {
        const char16_t u = ch.unicode();
        if (u >= u'0' && u <= u'9')
            ch = QChar(char16_t(kEasternZero + (u - u'0')));
        else if (u == u',')
            ch = QChar(kArabicThousands);
        else if (u == u'.')
            ch = QChar(kArabicDecimal);
    }
    return out;
}

// Unlike shown, this leaves commas and points alone, because in running text they may be
// punctuation.
QString NumberDisplay::digits(const QString& text) const
{
    if (!eastern())
        return text;
    QString out = text;
    for (QChar& ch : out) {
        const char16_t u = ch.unicode();
        if (u >= u'0' && u <= u'9')
            ch = QChar(char16_t(kEasternZero + (u - u'0')));
    }
    return out;
}

QString NumberDisplay::number(std::optional<double> value) const
{
    return shown(display(value));
}

// No thousands separators here: 1234567 stays "1234567", unlike number.
QString NumberDisplay::count(qint64 value) const
{
    return shown(QString::number(value));
}

QString NumberDisplay::progress(qint64 done, qint64 total) const
{
    return count(done) + QStringLiteral(" / ") + count(total);
}

QString NumberDisplay::clock(std::chrono::milliseconds moment, Clock style) const
{
    // Only "m:ss" has exactly four characters, so the length test pads "2:05" but leaves "12:05"
    // and "1:02:05" alone.
    QString text = clockText(moment);
    // The player's clock keeps two minute digits below the hour: "02:05".
    if (style == Clock::Player && text.size() == 4)
        text.prepend(QLatin1Char('0'));
    return digits(text);
}

QString NumberDisplay::date(const QDate& date) const
{
    return date.isValid() ? digits(date.toString(QStringLiteral("yyyy-MM-dd"))) : QString();
}

QString NumberDisplay::rate(double rate) const
{
    // Three significant digits, not three decimals: 1.256 gives "1.26" and 1.0 gives "1".
    return shown(QLocale::c().toString(rate, 'g', 3));
}

QString NumberDisplay::percent(int value) const
{
    // The sign is picked here because shown does not convert "%".
    if (eastern())
        return count(value) + QChar(kArabicPercent);
    return count(value) + QLatin1Char('%');
}

} // namespace velarin
