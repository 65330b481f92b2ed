#pragma once
#include <QObject>
#include <memory>

#include "core/app_config.h"
#include "core/session.h"

class Preferences;
class SecretStore;
class HTTPManager;
class HomeBloc;

// Owns every process-wide object, so the app can be started, torn down and started again
// in one process (the end-to-end tests do). At most one context exists at a time.
class AppContext : public QObject
{
    Q_OBJECT
public:
    explicit AppContext(AppConfig config = AppConfig::load(), QObject* parent = nullptr);
    ~AppContext() override;

    static AppContext* current();

    const AppConfig& config() const { return m_config; }
    Session& session() { return m_session; }

    // Made on first use, kept until the context ends.
    SecretStore& secretStore();
    HTTPManager& httpManager();
    HomeBloc& homeBloc();

private:
    AppConfig m_config;
    Session m_session;
};
