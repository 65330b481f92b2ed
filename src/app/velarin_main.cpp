#include "app/velarin_main.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "app/app_context.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "widgets/theme.h"

int velarinMain(int argc, char** argv, const VelarinDriver& driver)
{
    std::unique_ptr<QApplication> ownApp;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The web view module shares GL contexts with the window; must precede QApplication.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        ownApp = std::make_unique<QApplication>(argc, argv);
    }
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    QApplication::setApplicationName(QStringLiteral("Velarin"));
    QApplication::setOrganizationName(QStringLiteral("Velarin"));
    Theme::registerFonts();
    Theme::apply(app);

    AppContext context;
    QCoro::waitFor(runStartup(context));
    // Step 10: the root view. The window goes before the context that it uses.
    MyApp window(context);
    window.show();
    if (driver)
        QTimer::singleShot(0, &window, [&] {
            driver(context, window);
            QCoreApplication::exit(0);
        });
    return QApplication::exec();
}
