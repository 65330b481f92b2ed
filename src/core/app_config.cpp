/*
 * Finds the settings file and lays its values over the built-in defaults. load() picks the path;
 * loadFile() starts from a default AppConfig and has one Reader go through the keys. Each Reader
 * method writes to its output only after the value has passed its checks, so an absent or refused
 * value leaves the default in place.
 */
#include "core/app_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "core/logging.h"

namespace velarin {

namespace {

QString configPath()
{
    // Returned without a look at the disk: if it names no file, the result is all defaults, not a
    // search of the other places.
    QString fromEnv = qEnvironmentVariable("VELARIN_CONFIG");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // applicationDirPath() needs an application object; without one this place is skipped.
    if (QCoreApplication::instance()) {
        QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/velarin.conf");
        if (QFileInfo::exists(beside))
            return beside;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/velarin.conf");
}

class Reader
{
public:
    explicit Reader(const QString& path) : m_settings(path, QSettings::IniFormat), m_path(path)
    {
        if (m_settings.status() != QSettings::NoError)
            qCWarning(lcCore).noquote() << "config:" << m_path << "is malformed; using defaults";
    }

    // A value that is present but not a single text is reported and ignored.
    bool text(const char* key, QString& out)
    {
        const QVariant v = m_settings.value(QLatin1String(key));
        if (!v.isValid())
            return false;
        // QSettings splits an unquoted comma into a list: a,b is refused here, while "a,b" in
        // quotes is one text. An empty value is a text and passes.
        if (v.typeId() != QMetaType::QString) {
            warn(key, v);
            return false;
        }
        out = v.toString();
        return true;
    }

    void url(const char* key, QUrl& out, bool needsTrailingSlash)
    {
        QString s;
        if (!text(key, s))
            return;
        const QUrl u(s, QUrl::StrictMode);
        const bool ok =
            u.isValid() &&
            (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")) &&
            !u.host().isEmpty() && (!needsTrailingSlash || s.endsWith(QLatin1Char('/')));
        if (!ok) {
            warn(key, s);
            return;
        }
        out = u;
    }

    void integer(const char* key, int& out, int min, int max)
    {
        QString s;
        if (!text(key, s))
            return;
        bool ok = false;
        const int v = s.trimmed().toInt(&ok);
        // The bounds are inclusive: for 1 to 65535, "65535" passes, "65536" and "80a" are refused.
        if (!ok || v < min || v > max) {
            warn(key, s);
            return;
        }
        out = v;
    }

    void oneOf(const char* key, QString& out, const QStringList& allowed)
    {
        QString s;
        if (!text(key, s))
            return;
        // The match is exact, case included: "Linux" is refused where "linux" is allowed.
        if (!allowed.contains(s)) {
            warn(key, s);
            return;
        }
        out = s;
    }

private:
    void warn(const char* key, const QVariant& v)
    {
        qCWarning(lcCore).noquote() << "config:" << m_path << "has a bad value for" << key << "("
                                    << v.toString().left(80) << "); using the default";
    }

    QSettings m_settings;
    QString m_path;
};

} // namespace

AppConfig AppConfig::load()
{
    return loadFile(configPath());
}

AppConfig AppConfig::loadFile(const QString& path)
{
    AppConfig c;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return c;
    Reader r(path);
    r.url("serviceRoot", c.serviceRoot, true);
    r.url("videoPageRoot", c.videoPageRoot, false);
    r.url("youtubeLinkRoot", c.youtubeLinkRoot, false);
    r.url("youtubeImageRoot", c.youtubeImageRoot, true);
    r.url("youtubeEmbedRoot", c.youtubeEmbedRoot, false);
    r.url("placeholderImageUrl", c.placeholderImageUrl, false);
    r.text("pushAppId", c.pushAppId);
    r.text("demoEmail", c.demoEmail);
    r.text("demoPassword", c.demoPassword);
    r.integer("probePort", c.probePort, 1, 65535);
    r.integer("requestTimeoutSeconds", c.requestTimeoutSeconds, 1, 3600);
    // The top is 1024 * 1024 KiB, which is 1 GiB; as a byte count, 1073741824, it still fits a
    // 32-bit int.
    r.integer("replyLimitKiB", c.replyLimitKiB, 1, 1024 * 1024);
    r.text("deviceId", c.deviceId);
    QString service;
    // text() lets an empty value through, so a blank name is stopped here and the default stays,
    // without a warning.
    if (r.text("keychainService", service) && !service.trimmed().isEmpty())
        c.keychainService = service;
    r.text("lectureHelper", c.lectureHelper);
    r.oneOf("platform", c.platform,
            {QString(), QStringLiteral("windows"), QStringLiteral("linux"), QStringLiteral("macos"),
             QStringLiteral("android"), QStringLiteral("ios")});
    return c;
}

} // namespace velarin
