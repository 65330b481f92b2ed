// Start-up measurement hook, off unless VELARIN_PAINT_MARKS is set (bench/app_start): prints
// "velarin-paint <Screen> <ms since the epoch>" on standard output the first time anything in
// the main window (MainWindow), the login screen or the home shell paints, so a benchmark can time
// start-up from outside.
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QSet>
#include <QWidget>
#include <cstdio>

namespace velarin {

namespace {

class PaintMarks : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            for (const char* screen : {"MainWindow", "LoginScreen", "HomeScreen"}) {
                if (!w->inherits((QByteArray("velarin::") + screen).constData()) ||
                    m_seen.contains(screen))
                    continue;
                m_seen.insert(screen);
                std::printf("velarin-paint %s %lld\n", screen,
                            static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
                std::fflush(stdout);
            }
        }
        // The home shell is as far as start-up goes.
        if (m_seen.contains("HomeScreen"))
            deleteLater();
        return false;
    }

private:
    QSet<QByteArray> m_seen;
};

void installPaintMarks()
{
    if (qEnvironmentVariableIsEmpty("VELARIN_PAINT_MARKS"))
        return;
    QCoreApplication::instance()->installEventFilter(new PaintMarks(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPaintMarks)

} // namespace velarin
