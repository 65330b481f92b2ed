// velarin-lecture: the lecture page in a process of its own, started by the client for one
// page and ended with it, so that only this process links the web engine and pays for its
// OpenGL context. It talks to the client over standard input and output
// (lecture_link/lecture_protocol.h); its log goes to standard error.
#include <QApplication>
#include <QCommandLineParser>
#include <csignal>
#include <cstdio>

#include "core/logging.h"
#include "lecture_host.h"
#include "lecture_link/lecture_protocol.h"
#include "stdin_lines.h"

using namespace velarin;

namespace {

QList<QUrl> rootsFrom(const QStringList& values)
{
    QList<QUrl> roots;
    for (const QString& value : values) {
        const QUrl root(value, QUrl::StrictMode);
        if (root.isValid() &&
            (root.scheme() == QLatin1String("http") || root.scheme() == QLatin1String("https")))
            roots << root;
        else
            qCWarning(lcUi).noquote() << "lecture helper: not an address root:" << value;
    }
    return roots;
}

void writeMessage(const LectureProtocol::FromHelper& message)
{
    const QByteArray line = LectureProtocol::encode(message);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
#ifdef SIGPIPE
    // A client that went away must not end this process in the middle of closing the page.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // The page talks to the academy only: none of the engine's own traffic.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--disable-background-networking --disable-component-update "
                "--disable-domain-reliability --disable-sync --no-pings --disable-breakpad "
                "--dns-prefetch-disable");
    // GPU compositing of the page shares the window's OpenGL context; must precede
    // QApplication. Only this process pays for that context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velarin-lecture"));
    QApplication::setOrganizationName(QStringLiteral("Velarin"));
    // The page's window closing is the host's to handle.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows one lecture page for the Velarin client; talks JSON lines on stdin/stdout."));
    parser.addHelpOption();
    const QCommandLineOption rootOption(
        QString(LectureProtocol::kRootOption),
        QStringLiteral("An http(s) address root the page may open (repeatable)."),
        QStringLiteral("url"));
    parser.addOption(rootOption);
    parser.process(app);

    LectureHost host(rootsFrom(parser.values(rootOption)));
    QObject::connect(&host, &LectureHost::send, &app, &writeMessage);
    QObject::connect(&host, &LectureHost::done, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    StdinLines* lines = StdinLines::create();
    QObject::connect(lines, &StdinLines::lineRead, &host, [&host](const QByteArray& line) {
        if (const auto message = LectureProtocol::decodeToHelper(line))
            host.handle(*message);
        else
            qCWarning(lcUi) << "lecture helper: not a message:" << line.left(80);
    });
    QObject::connect(lines, &StdinLines::ended, &host, [&host] {
        qCDebug(lcUi) << "lecture helper: end of input";
        host.finish();
    });
    lines->start();
    return QApplication::exec();
}
