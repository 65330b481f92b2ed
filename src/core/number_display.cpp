/*
 * Formats a number by trying the units in turn, dividing by 1000 until the text and its unit fit
 * kMaxLength. format() gives up decimals but not whole digits, so a result that is still too long
 * tells display() to try the next unit. Rewriting Arabic-Indic digits is independent of this.
 */
#include "core/number_display.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace {

constexpr int kMaxLength = 20;
constexpr int kMaxDecimals = 20;

QString stripZeros(QString s)
{
    // Without a dot the zeros belong to the whole part: 100 must stay 100.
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
    // The shortest form of a tiny value can have more than kMaxDecimals decimals; 1e-25 becomes
    // "0" here.
    int dot = int(s.indexOf(QLatin1Char('.')));
    if (dot >= 0 && s.size() - dot - 1 > kMaxDecimals)
        s = stripZeros(c.toString(v, 'f', kMaxDecimals));
    dot = int(s.indexOf(QLatin1Char('.')));
    if (s.size() <= budget || dot < 0 || dot > budget)
        return s;
    // The dot takes one place: with a budget of 20 and the dot at index 9, 10 decimals remain.
    return stripZeros(c.toString(v, 'f', std::max(0, budget - dot - 1)));
}

} // namespace

QString display(std::optional<double> number)
{
    if (!number || !std::isfinite(*number))
        return QString();
    static const std::array<const char*, 6> units{"", "k", "M", "G", "T", "P"};
    double v = *number;
    for (size_t i = 0; i < units.size(); ++i) {
        const QString unit = QString::fromLatin1(units[i]);
        const QString s = format(v, kMaxLength - int(unit.size()));
        // 1e15 needs 21 characters with its separators, so it becomes "1,000,000,000,000k". The
        // last unit is taken at any length.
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
