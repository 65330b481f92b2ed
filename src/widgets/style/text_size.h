#pragma once
#include <QList>
#include <QObject>
#include <QString>

namespace velarin {

// The student's text size, kept per install under "textScale": 100, 115, 130 or 150 (per
// cent of the standard sizes). At 100 the text follows the system's own text size, where the
// system asks for larger text than its standard. Sets TextStyles' scale, which applies at once.
class TextSize : public QObject
{
    Q_OBJECT
public:
    static inline const QString kKey = QStringLiteral("textScale");
    static constexpr int kStandard = 100;
    static const QList<int>& choices(); // 100, 115, 130, 150

    // systemFactor: how much larger than its standard the system draws text (1 for none).
    explicit TextSize(double systemFactor = fromSystem(), QObject* parent = nullptr);
    // Leaves the standard sizes behind.
    ~TextSize() override;

    // Reads the stored choice (absent or unreadable: 100, and a log line) and applies it.
    void restore();
    int percent() const { return m_percent; }
    // Stores and applies a choice; one not among choices() is refused with a log line.
    void choose(int percent);
    // The factor over the standard sizes in force.
    double factor() const;

    // The system font's size against the desktop's standard one (9 pt on Windows, 13 pt on
    // macOS, 11 pt on GNOME, 10 pt elsewhere), kept within 1 and 1.5. Scaling of the whole
    // screen (device pixel ratio, GNOME's text scaling through the font DPI) already
    // enlarges every size and is not counted again.
    static double fromSystem();

Q_SIGNALS:
    void changed(int percent);

private:
    void applyScale() const;

    const double m_systemFactor;
    int m_percent = kStandard;
};

} // namespace velarin
