/*
 * Settles on one of two locales and makes it the application's: translation tables, default
 * QLocale and layout direction. Both init() and setLocale() go through install(), which swaps the
 * tables before it signals a change. Only setLocale() writes to the settings store.
 */
#include "core/translator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>

#include "core/logging.h"
#include "core/preferences.h"

namespace velarin {

LanguageHost::LanguageHost(QObject* parent) : QObject(parent), m_locale(fallbackLocale()) {}

LanguageHost::~LanguageHost()
{
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_ours);
        QCoreApplication::removeTranslator(&m_qt);
    }
}

QList<QLocale> LanguageHost::supportedLocales()
{
    return {QLocale(QLocale::English, QLocale::UnitedStates),
            QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)};
}

QLocale LanguageHost::fallbackLocale()
{
    return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
}

void LanguageHost::init()
{
    // An empty setting or a failed read leaves this fallback in place, so start-up still gets a
    // language.
    QLocale saved = fallbackLocale();
    try {
        const QString name = Preferences::getString(kLocaleKey);
        if (!name.isEmpty())
            saved = QLocale(name);
    } catch (const PreferencesReadError& e) {
        qCWarning(lcCore).noquote() << e.what();
    }
    install(saved);
}

void LanguageHost::setLocale(const QLocale& locale)
{
    install(locale);
    // Saves what install() settled on, not what was asked for: a request for fr-FR is stored as
    // ar_AE.
    Preferences::save(kLocaleKey, m_locale.name());
}

void LanguageHost::install(const QLocale& requested)
{
    // Only the full locale counts: en-GB is not en-US.
    QLocale locale = fallbackLocale();
    for (const QLocale& l : supportedLocales())
        if (l.language() == requested.language() && l.territory() == requested.territory())
            locale = l;

    if (m_installed) {
        QCoreApplication::removeTranslator(&m_ours);
        QCoreApplication::removeTranslator(&m_qt);
    }
    // The name has an underscore, so en-US loads velarin_en_US.qm. If loading fails, lookups give
    // back the English source text.
    const QString table = QStringLiteral(":/assets/Languages/velarin_%1.qm").arg(locale.name());
    if (!m_ours.load(table))
        qCWarning(lcCore).noquote() << "translation table" << table << "missing";
    const bool arabic = locale.language() == QLocale::Arabic;
    if (arabic &&
        !m_qt.load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qCDebug(lcCore) << "Qt's own Arabic texts are not installed";
    QCoreApplication::installTranslator(&m_ours);
    if (arabic)
        QCoreApplication::installTranslator(&m_qt);
    m_installed = true;

    QLocale::setDefault(locale);
    // Layout direction belongs to QGuiApplication; under a plain QCoreApplication the cast gives
    // null and this is skipped.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);

    // m_locale is updated before the signal, so slots that call locale() read the new value. A
    // first install of ar-AE emits nothing, because m_locale starts there.
    const bool changed = locale != m_locale;
    m_locale = locale;
    if (changed)
        Q_EMIT localeChanged(locale);
}

} // namespace velarin
