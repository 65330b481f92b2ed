/*
 * Runs start-up as a coroutine whose last step sets a flag shared with the StartupRun object.
 */
#include "startup_run.h"

#include "app/startup.h"

namespace velarin {

namespace {

QCoro::Task<> runAndMark(AppContext& context, std::shared_ptr<bool> finished)
{
    co_await runStartup(context);
    *finished = true;
}

} // namespace

// m_finished is declared before m_task, so the flag exists when the coroutine is created.
StartupRun::StartupRun(AppContext& context) : m_task(runAndMark(context, m_finished)) {}

} // namespace velarin
