#pragma once
#include <QList>
#include <functional>
#include <memory>

#include "app/app_context.h"
#include "fixture_server.h"
#include "state/home_bloc.h"

namespace velarin {

// A running AppContext whose transport talks to a FixtureServer, with every state its
// HomeBloc publishes recorded in order.
class BlocFixture
{
public:
    explicit BlocFixture(int requestTimeoutSeconds = 2);
    ~BlocFixture();

    FixtureServer& server() { return *m_server; }
    AppContext& context() { return *m_context; }
    Session& session() { return m_context->session(); }
    HomeBloc& bloc() { return m_context->homeBloc(); }
    const HomeState& state() { return bloc().state(); }

    // Every state published since the fixture was made (or since clearStates()).
    const QList<HomeState>& states() const { return m_states; }
    void clearStates() { m_states.clear(); }

    // Spins the event loop until the predicate holds for the current state.
    bool waitForState(const std::function<bool(const HomeState&)>& predicate, int timeoutMs = 5000);
    // Spins until no run is waiting for a reply and the queue is drained.
    bool waitIdle(int timeoutMs = 5000);

    // A list reply with entries {"id": first + i, "name": "<prefix> i"}.
    static QByteArray listReply(int count, const QString& prefix = QStringLiteral("e"),
                                int first = 1);

private:
    std::unique_ptr<FixtureServer> m_server;
    std::unique_ptr<AppContext> m_context;
    QList<HomeState> m_states;
};

} // namespace velarin
