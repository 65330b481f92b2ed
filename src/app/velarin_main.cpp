#include "app/velarin_main.h"

#include <QApplication>

#include "app/app_context.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "widgets/theme.h"

int velarinMain(int argc, char** argv)
{
    // The web view module shares GL contexts with the window; must precede QApplication.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velarin"));
    QApplication::setOrganizationName(QStringLiteral("Velarin"));
    Theme::registerFonts();
    Theme::apply(app);

    AppContext context;
    QCoro::waitFor(runStartup(context));
    // Step 10: the root view. The window goes before the context that it uses.
    MyApp window(context);
    window.show();
    return app.exec();
}
