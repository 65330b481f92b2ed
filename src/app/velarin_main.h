#pragma once
#include <functional>

namespace velarin {

class AppContext;
class MainWindow;

// Drives a running app from inside its event loop (end-to-end tests): called once start-up
// has ended and the root has made its choice; the app ends when it returns.
using VelarinDriver = std::function<void(AppContext& context, MainWindow& window)>;

// The whole application: claims the install (a second start brings the running copy's window
// to the front and returns), builds the AppContext, shows the window while start-up runs
// behind it, runs the event loop, then tears everything down. Uses the QApplication that
// exists already (a test's) or makes its own.
int velarinMain(int argc, char** argv, const VelarinDriver& driver = {});

} // namespace velarin
