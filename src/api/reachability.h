#pragma once
#include <QObject>
#include <chrono>

namespace velarin {

// Whether the operating system says the machine is online. Drives the connection banner.
// Sends no traffic of its own. Tests use ManualReachability and flip it by hand.
class Reachability : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isOnline() const = 0;

Q_SIGNALS:
    // Emitted only on a real change.
    void onlineChanged(bool online);
};

// The OS's own view through QNetworkInformation. Without a backend, or while the backend
// does not know, the machine counts as online: a banner must never claim a loss it cannot see.
// The backend (and the libraries it brings, GIO here) loads `loadAfter` from construction, so
// the first frames do not wait for it; until then the machine counts as online.
class SystemReachability : public Reachability
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLoadAfter{500};

    explicit SystemReachability(std::chrono::milliseconds loadAfter = kLoadAfter,
                                QObject* parent = nullptr);
    bool isOnline() const override { return m_online; }

private:
    void loadBackend();
    void update();
    bool m_online = true;
};

// Settable stand-in for tests and demos.
class ManualReachability : public Reachability
{
    Q_OBJECT
public:
    explicit ManualReachability(bool online = true, QObject* parent = nullptr)
        : Reachability(parent), m_online(online)
    {}
    bool isOnline() const override { return m_online; }
    void setOnline(bool online);

private:
    bool m_online;
};

} // namespace velarin
