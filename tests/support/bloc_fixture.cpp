/*
 * Runs an application context against a local fixture server and records the states its bloc
 * publishes, so that a test can post events and check what follows. The server is made first
 * because the configuration takes its address and port, and both wait methods spin the event loop
 * that the server and the bloc depend on.
 */
#include "bloc_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace velarin {

BlocFixture::BlocFixture(int requestTimeoutSeconds) : m_server(std::make_unique<FixtureServer>())
{
    // A path without a route of its own gets a successful, empty list.
    m_server->setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));
    AppConfig config;
    config.serviceRoot = m_server->url();
    config.probePort = m_server->port();
    config.requestTimeoutSeconds = requestTimeoutSeconds;
    config.keychainService = QStringLiteral("velarin-test-state");
    m_context = std::make_unique<AppContext>(config);
    QObject::connect(&bloc(), &HomeBloc::stateChanged,
                     [this](const HomeState& state) { m_states.append(state); });
}

BlocFixture::~BlocFixture()
{
    // The context goes before the server it talks to, and while m_states, which the connected
    // lambda appends to, still exists.
    m_context.reset();
    m_server.reset();
}

bool BlocFixture::waitForState(const std::function<bool(const HomeState&)>& predicate,
                               int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate(state())) {
        // Checked after the predicate, so a state that already fits passes even with a timeout of
        // 0.
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

bool BlocFixture::waitIdle(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Deliver whatever is queued, then look at the runs.
        QCoreApplication::processEvents();
        if (bloc().inFlight() == 0) {
            // The count alone is not enough: an event still in the queue may start another run, so
            // it is read again after a second pass.
            QCoreApplication::processEvents();
            if (bloc().inFlight() == 0)
                return true;
        }
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
}

QByteArray BlocFixture::listReply(int count, const QString& prefix, int first)
{
    QJsonArray data;
    // Only the ids start at first: listReply(2, "e", 5) gives ids 5 and 6 but names "e 0" and "e
    // 1".
    for (int i = 0; i < count; ++i)
        data.append(
            QJsonObject{{"id", first + i}, {"name", QStringLiteral("%1 %2").arg(prefix).arg(i)}});
    return QJsonDocument(QJsonObject{{"status", "success"}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

} // namespace velarin
