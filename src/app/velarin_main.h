#pragma once

// The whole application: builds the AppContext, runs start-up and the event loop.
int velarinMain(int argc, char** argv);
