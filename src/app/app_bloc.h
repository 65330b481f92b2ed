#pragma once

class HomeBloc;

// The holder of the one state machine: screens, follow-up events and the sign-out reset
// all post to AppBloc::homeBloc(). It is the running AppContext's machine; none other is made.
class AppBloc
{
public:
    static HomeBloc& homeBloc();
};
