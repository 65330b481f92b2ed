#pragma once
#include <functional>

class AppContext;
class MyApp;

// Drives a running app from inside its event loop (end-to-end tests): called once the main
// window is shown; the app ends when it returns.
using VelarinDriver = std::function<void(AppContext& context, MyApp& window)>;

// The whole application: builds the AppContext, runs start-up and the event loop, then tears
// everything down. Uses the QApplication that exists already (a test's) or makes its own.
int velarinMain(int argc, char** argv, const VelarinDriver& driver = {});
