// Events that change only session values, so that views never write them.
#include "api/http_manager.h"
#include "core/logging.h"
#include "core/session.h"
#include "state/home_bloc.h"

namespace velarin {

QCoro::Task<> HomeBloc::on(Run&, const OnChooseCategory& event)
{
    qCDebug(lcState) << "category" << event.categoryId << "chosen";
    m_http.session().categoryId = event.categoryId;
    co_return;
}

} // namespace velarin
