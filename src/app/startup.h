#pragma once
#include <QCoroTask>

namespace velarin {

class AppContext;

// Everything before the root view is shown, strictly in order: translations, settings,
// push set-up (mobile builds), the service host's address, the saved sign-in data (with a
// login, OnShowSaved puts the student's saved replies on screen; without one they are
// removed), the demonstration-mode probe, then OnFetchHome, OnCheckSubscription and
// OnFetchCategories. Under the signed-out mark the sign-in is known at once and taken before
// the host's address, so the root can show the login while the rest runs.
// Never fails: a step that cannot be done is logged and start-up goes on. The context counts
// as starting until the three events are posted; a context torn down meanwhile ends the run.
QCoro::Task<void> runStartup(AppContext& context);

} // namespace velarin
