#pragma once
#include <QCoroTask>
#include <memory>

namespace velarin {

class AppContext;

// Start-up run on a context the way the app runs it, with a flag for its end (the events it
// posts are then queued, not yet delivered).
class StartupRun
{
public:
    explicit StartupRun(AppContext& context);

    bool finished() const { return *m_finished; }

private:
    std::shared_ptr<bool> m_finished = std::make_shared<bool>(false);
    QCoro::Task<> m_task;
};

} // namespace velarin
