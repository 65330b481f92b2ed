#include "app/velarin_main.h"

#include <QApplication>
#include <QMainWindow>

#include "app/app_context.h"
#include "app/startup.h"

int velarinMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velarin"));
    QApplication::setOrganizationName(QStringLiteral("Velarin"));

    AppContext context;
    QCoro::waitFor(runStartup(context));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velarin"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
