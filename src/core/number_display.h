#pragma once
#include <QDate>
#include <QLocale>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

namespace velarin {

class LanguageHost;

// Prices and counts as students read them: "," between thousands, "." before the fraction,
// trailing zeros of the fraction dropped, at most 20 decimals, at most 20 characters
// (longer numbers are shortened with k, M, G, T, P). No number gives "". Western digits:
// what the screens show goes through NumberDisplay.
QString display(std::optional<double> number);

// Arabic-Indic digits (U+0660..U+0669) to Latin digits; everything else stays.
QString convertNumber2english(const QString& text);

// A moment of a lecture as "m:ss", "h:mm:ss" from an hour on, in Western digits (files and
// logs; the screens show it through NumberDisplay::clock).
QString clockText(std::chrono::milliseconds moment);

// Which digits the numbers on the screens are written in, while the app is in Arabic.
enum class DigitChoice {
    System,  // the system locale's: Eastern where it is an Arabic locale writing them
    Eastern, // ٠١٢٣٤٥٦٧٨٩ (U+0660..U+0669)
    Western, // 0123456789
};

// The one place a number becomes text for the student to read: durations, prices, counts,
// progress, moments, dates, rates and shares, in the digits the student chose (kept per install
// under "digits": "system", "eastern", "western"). English always shows Western digits. With
// Eastern digits the Arabic separators go with them (٬ between thousands, ٫ before a fraction).
// What is typed and what is sent to the service stay in Western digits (convertNumber2english).
class NumberDisplay : public QObject
{
    Q_OBJECT
public:
    static inline const QString kDigitsKey = QStringLiteral("digits");
    enum class Clock {
        Moment, // "2:05", "1:02:05"
        Player, // "02:05", "1:02:05"
    };

    // `languages` must outlive this; `system` is the locale whose digits System follows.
    explicit NumberDisplay(const LanguageHost& languages, const QLocale& system = QLocale::system(),
                           QObject* parent = nullptr);

    // Reads the stored choice; absent or unreadable: System (and a log line).
    void restore();
    DigitChoice choice() const { return m_choice; }
    // Stores the choice; `changed` follows when it differs.
    void setChoice(DigitChoice choice);
    // Whether numbers show in Eastern Arabic digits now (language and choice).
    bool eastern() const;
    // Whether the system locale writes Eastern Arabic digits (what System gives in Arabic).
    bool systemEastern() const { return m_systemEastern; }

    QString number(std::optional<double> value) const; // display()'s form
    QString count(qint64 value) const;                 // "12"
    QString progress(qint64 done, qint64 total) const; // "3 / 12"
    QString clock(std::chrono::milliseconds moment, Clock style = Clock::Moment) const;
    QString date(const QDate& date) const; // "2024-03-05"
    QString rate(double rate) const;       // "1.25", no trailing zeros
    QString percent(int value) const;      // "150 %", "١٥٠٪"
    // A text whose Western digits stand for numbers (a range in an error text), in the digits
    // shown now.
    QString digits(const QString& text) const;

    static QString keyOf(DigitChoice choice);
    static std::optional<DigitChoice> choiceOf(const QString& key);

Q_SIGNALS:
    void changed();

private:
    // Western digits and separators of a formatted number in the digits shown now.
    QString shown(const QString& western) const;

    const LanguageHost& m_languages;
    const bool m_systemEastern;
    DigitChoice m_choice = DigitChoice::System;
};

} // namespace velarin
