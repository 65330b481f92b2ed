#pragma once
#include <QCoroTask>

class AppContext;

// Everything before the root view is shown, strictly in order: translations, settings,
// push set-up (mobile builds), the service host's address, the saved sign-in data (with a
// login, OnShowSaved puts the student's saved replies on screen; without one they are
// removed), the demonstration-mode probe, then OnFetchHome, OnCheckSubscription and
// OnFetchCategories.
// Never fails: a step that cannot be done is logged and start-up goes on. The context counts
// as starting until the three events are posted; a context torn down meanwhile ends the run.
QCoro::Task<void> runStartup(AppContext& context);
