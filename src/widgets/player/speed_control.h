#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace velarin {

class NumberDisplay;

// The lecture's playback speed: a list of the rates the player offers (0.5x to 2.5x by
// quarters) and a one-tap "1x". Disabled, with the reason beside it, as its tooltip and as its
// accessible description, while there is no video to speed.
class SpeedControl : public QWidget
{
    Q_OBJECT
public:
    // numbers writes the rates; it must outlive the control.
    explicit SpeedControl(const NumberDisplay& numbers, QWidget* parent = nullptr);

    double rate() const { return m_rate; }
    // Shows rate as chosen (no signal); a rate the list does not have is taken as 1x.
    void setRate(double rate);
    void setAvailable(bool available);
    bool isAvailable() const { return m_available; }
    // Why there is no video to speed, as an untranslated text marked for translation
    // (QT_TRANSLATE_NOOP("Velarin", ...)); shown in the interface's language.
    void setUnavailableReason(const char* text);

    // The rate steps away from rate, kept within what the player offers.
    static double stepped(double rate, int steps);
    // "1.25x", in the digits shown.
    QString rateText(double rate) const;

Q_SIGNALS:
    // The student chose a rate (the list, the 1x button).
    void rateChosen(double rate);

protected:
    void changeEvent(QEvent* event) override;

private:
    void choose(double rate);
    void retranslate();

    const NumberDisplay& m_numbers;
    QComboBox* m_rates;
    QToolButton* m_reset;
    QLabel* m_reason;
    double m_rate = 1;
    bool m_available = true;
    const char* m_unavailableReason;
};

} // namespace velarin
