#pragma once
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

namespace velarin {

// Runs the built velarin-service on a free loopback port with its own database file, for
// tests that talk to it over HTTP. The constructor starts it and waits for its
// "listening on …" line; the destructor kills it. Admin sub-commands run against the same
// database file while it serves. On Linux the service ends with the thread that started it,
// even when the test crashes or is killed; start it from the test's main thread.
class ServiceProcess
{
public:
    // `options` are added to the service's command line (say, "--throttle-limit", "3").
    explicit ServiceProcess(QStringList options = {});
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // Starts the service if it is not running (again, after stop(), on the same database),
    // on the given port (0: a free one). True once it listens.
    bool start(int port = 0);
    void stop();
    bool isRunning() const;
    qint64 processId() const { return m_process.processId(); }

    // The site root, ending in "/": what AppConfig.serviceRoot should be.
    QUrl root() const { return m_root; }
    int port() const { return m_root.port(); }
    QString databasePath() const;

    // Fresh single-use purchase codes for a course or a subject ("course" or "material").
    QStringList issueCodes(const QString& kind, int id, int count = 1);
    bool setDemo(bool on);
    // Creates the account (or resets its password); it binds to the first device that signs in.
    bool addAccount(const QString& email, const QString& password, const QString& name = {},
                    const QString& phone = {});
    // Unbinds the account from its device (another account may then sign up on it); false
    // when no account has that e-mail.
    bool releaseDevice(const QString& email);
    // The code of a lecture's page (its "video_code"); empty when there is no such lecture.
    QString lectureCode(int lectureId);

    // Everything the service logged so far (one line per request).
    QString log();

private:
    // Runs an admin sub-command; returns its standard output, or nullopt on failure.
    std::optional<QString> admin(const QStringList& args);

    QStringList m_options;
    QTemporaryDir m_dir;
    QProcess m_process;
    QUrl m_root;
};

} // namespace velarin
