/*
 * Reaches the one state machine through the running context, so a context must exist before the
 * first call; a sign-out seen by the transport returns to the machine as a logout event.
 */
#include "app/app_bloc.h"

#include "api/http_manager.h"
#include "app/app_context.h"
#include "core/secret_store.h"
#include "state/home_bloc.h"

HomeBloc& AppBloc::homeBloc()
{
    Q_ASSERT_X(AppContext::current(), "AppBloc::homeBloc", "no AppContext");
    return AppContext::current()->homeBloc();
}

HomeBloc& AppContext::homeBloc()
{
    if (!m_homeBloc) {
        m_homeBloc = std::make_unique<HomeBloc>(httpManager(), secretStore());
        // The transport has dropped the login: every view must rebuild signed out.
        HomeBloc* bloc = m_homeBloc.get();
        connect(&httpManager(), &HTTPManager::signedOut, bloc, [bloc] { bloc->add(OnLogout{}); });
    }
    return *m_homeBloc;
}
