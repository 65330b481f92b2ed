#pragma once
#include <QString>
#include <QUrl>

namespace velarin {

// Settings read once at start from velarin.conf (INI, [General]):
// $VELARIN_CONFIG, else beside the executable, else the platform config directory.
// A bad value logs one warning naming it and keeps its default.
struct AppConfig
{
    QUrl serviceRoot{QStringLiteral("http://127.0.0.1:8765/")};
    QUrl videoPageRoot{QStringLiteral("http://127.0.0.1:8765/video/")};
    QUrl youtubeLinkRoot{QStringLiteral("http://127.0.0.1:8765/media/")};
    QUrl youtubeImageRoot{QStringLiteral("http://127.0.0.1:8765/")};
    QUrl youtubeEmbedRoot{QStringLiteral("http://127.0.0.1:8765/embed/")};
    QUrl placeholderImageUrl{QStringLiteral("http://127.0.0.1:8765/images/placeholder.jpg")};
    QString pushAppId{QStringLiteral("00000000-0000-4000-8000-000000000000")};
    QString demoEmail{QStringLiteral("demo@velarin.test")};
    QString demoPassword{QStringLiteral("demo-device-0001")};
    int probePort = 8765;
    int requestTimeoutSeconds = 60;
    // The most an API reply may bring (the largest real one is well under 1 MiB).
    int replyLimitKiB = 16 * 1024;
    QString deviceId; // empty = the machine's id
    QString keychainService{QStringLiteral("Velarin")};
    QString platform;      // empty = the compile target
    QString lectureHelper; // the velarin-lecture program; empty = beside this executable

    QUrl apiBase() const { return serviceRoot.resolved(QUrl(QStringLiteral("api/"))); }

    // Reads the file that applies (see above); never fails.
    static AppConfig load();
    // Reads the given file; missing file = all defaults.
    static AppConfig loadFile(const QString& path);
};

} // namespace velarin
