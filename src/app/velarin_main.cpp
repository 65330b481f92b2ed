#include "app/velarin_main.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/quit_on_signals.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "core/translation.h"
#include "core/translator.h"
#include "widgets/controls/focus_report.h"
#include "widgets/controls/scroll_area_accessible.h"
#include "widgets/controls/stack_accessible.h"
#include "widgets/frame/dialogs.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

// Another copy holds this install but did not answer: the student hears why nothing opens.
void tellAlreadyRunning(AppContext& context)
{
    context.languageHost().init();
    PlainDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Velarin"));
    dialog.setTitle(Velarin::tr("Warning"));
    dialog.setText(Velarin::tr(
        "Velarin is already running but does not answer. Close it, then start Velarin again."));
    dialog.setButtons({{Velarin::tr("Ok")}});
    dialog.exec();
}

} // namespace

int velarinMain(int argc, char** argv, const VelarinDriver& driver)
{
    std::unique_ptr<QApplication> ownApp;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ownApp = std::make_unique<QApplication>(argc, argv);
    }
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    QApplication::setApplicationName(QStringLiteral("Velarin"));
    QApplication::setOrganizationName(QStringLiteral("Velarin"));
    // Ties the window to the launcher entry (its icon and name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("velarin"));
    Theme::registerFonts();
    Theme::apply(app);
    ScrollAreaAccessible::install();
    StackAccessible::install();
    FocusReport::install();

    const QuitOnSignals endOnSignals;
    AppContext context;
    SingleInstance instance;
    switch (instance.claim()) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::Forwarded:
        return 0;
    case SingleInstance::Claim::NoAnswer:
        tellAlreadyRunning(context);
        return 1;
    }

    // Start-up runs behind the window: its first steps (translations, settings) before the
    // window is made; the window shows while it waits for the service host, the keychain and
    // the demonstration probe; the root chooses once it ends. The window goes before the
    // context that it uses; the run stops by itself if the context goes first.
    QCoro::Task<> startup = runStartup(context);
    MainWindow window(context);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     &MainWindow::bringToFront);
    window.show();
    if (driver) {
        const auto drive = [&] {
            QTimer::singleShot(0, &window, [&] {
                driver(context, window);
                QCoreApplication::exit(0);
            });
        };
        if (context.isStarting())
            QObject::connect(&context, &AppContext::startupFinished, &window, drive,
                             Qt::SingleShotConnection);
        else
            drive();
    }
    return QApplication::exec();
}

} // namespace velarin
