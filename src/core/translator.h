#pragma once
#include <QLocale>
#include <QObject>
#include <QTranslator>

namespace velarin {

// The translation lookup: our table for the current locale (en-US or ar-AE, ar-AE at first
// and for anything else) plus Qt's own Arabic texts. The chosen locale is kept in the
// settings store under its own key and restored by init(). Sets the layout direction.
class LanguageHost : public QObject
{
    Q_OBJECT
public:
    static inline const QString kLocaleKey = QStringLiteral("velarin_locale");

    explicit LanguageHost(QObject* parent = nullptr);
    ~LanguageHost() override;

    // Restores the saved locale (or ar-AE) and installs its tables.
    void init();
    // Installs the tables of the locale (unsupported → ar-AE) and remembers the choice.
    void setLocale(const QLocale& locale);
    QLocale locale() const { return m_locale; }

    static QList<QLocale> supportedLocales(); // en-US, ar-AE
    static QLocale fallbackLocale();          // ar-AE

Q_SIGNALS:
    void localeChanged(const QLocale& locale);

private:
    void install(const QLocale& locale);

    QLocale m_locale;
    QTranslator m_ours;
    QTranslator m_qt;
    bool m_installed = false;
};

} // namespace velarin
