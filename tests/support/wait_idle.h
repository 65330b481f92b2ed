#pragma once

namespace velarin {

class HomeBloc;

// Waits until the machine has no run waiting for a reply (a lecture opening counts) and stays so
// for a short settle time: a finished run often posts a follow-up event (a purchase asks for the
// student's courses again), which starts a moment after the first run ends.
bool waitBlocIdle(HomeBloc& bloc, int timeoutMs);

} // namespace velarin
