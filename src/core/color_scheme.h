#pragma once
#include <QObject>

namespace velarin {

// What the desktop says it prefers, light or dark, as far as it says anything. Reading and
// following it may be slow (a message bus): nothing is read until start().
class ColorScheme : public QObject
{
    Q_OBJECT
public:
    enum class Preference { Unknown, Light, Dark };
    Q_ENUM(Preference)

    using QObject::QObject;

    Preference preference() const { return m_preference; }
    // Reads the desktop's preference (the answer may come later) and follows its changes.
    // Calling it again does nothing.
    virtual void start() = 0;

Q_SIGNALS:
    // Emitted only on a real change.
    void preferenceChanged(ColorScheme::Preference preference);

protected:
    void report(Preference preference);

private:
    Preference m_preference = Preference::Unknown;
};

// Settable stand-in for tests and demos.
class ManualColorScheme : public ColorScheme
{
    Q_OBJECT
public:
    explicit ManualColorScheme(Preference preference = Preference::Unknown,
                               QObject* parent = nullptr)
        : ColorScheme(parent), m_initial(preference)
    {}
    // Says the preference it was made with, the first time.
    void start() override
    {
        if (m_started)
            return;
        m_started = true;
        report(m_initial);
    }
    bool started() const { return m_started; }
    void set(Preference preference) { report(preference); }

private:
    Preference m_initial;
    bool m_started = false;
};

} // namespace velarin
