// velarin-service: the stand-in academy service on loopback.
#include "account_service.h"
#include "admin_commands.h"
#include "api_router.h"
#include "catalogue_service.h"
#include "code_hasher.h"
#include "database.h"
#include "password_hasher.h"
#include "picture_store.h"
#include "purchase_service.h"
#include "schema.h"
#include "seeder.h"
#include "service_server.h"
#include "site_routes.h"
#include "throttle.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cstdio>

namespace {
// The location is built from the organization and application names, so main must set both before
// calling this. The directory is made here because SQLite creates a missing file but not its
// directory.
QString defaultDatabasePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/velarin-service.sqlite");
}
} // namespace

// Checks the options, prepares the database, then either runs one admin command or binds a port
// and serves. The exit status is 2 for a number out of range, 1 when the database, the binding or
// the serving fails, and 0 when serving ends well; an admin command supplies its own.
int main(int argc, char** argv)
{
    // Pictures are drawn with QImage; the service never opens a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while this object is built, so the variable has to be set by now.
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velarin"));
    QCoreApplication::setApplicationName(QStringLiteral("velarin-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in academy service on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port (0 picks a free one)."),
                                        QStringLiteral("N"), QStringLiteral("8765"));
    const QCommandLineOption dbOption(
        QStringLiteral("db"), QStringLiteral("SQLite file, or :memory:."), QStringLiteral("PATH"));
    // The number is in thousands: the default of 100 means 100,000 rounds for each password
    // hashed.
    const QCommandLineOption costOption(
        QStringLiteral("hash-cost"), QStringLiteral("Password hashing cost (thousands of rounds)."),
        QStringLiteral("N"), QString::number(PasswordHasher::kDefaultCost));
    const QCommandLineOption mediaOption(QStringLiteral("media"),
                                         QStringLiteral("Directory of the lecture media."),
                                         QStringLiteral("DIR"));
    const QCommandLineOption limitOption(
        QStringLiteral("throttle-limit"),
        QStringLiteral("Wrong passwords or codes let through per account and per client address "
                       "within the window."),
        QStringLiteral("N"), QString::number(Throttle::kDefaultLimit));
    const QCommandLineOption windowOption(
        QStringLiteral("throttle-window"),
        QStringLiteral("The window wrong guesses are counted over, in seconds."),
        QStringLiteral("SECONDS"), QString::number(Throttle::kDefaultWindow.count()));
    parser.addOptions({portOption, dbOption, costOption, mediaOption, limitOption, windowOption});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("codes | demo | account | release (see README)"));
    // Ends the process itself on --help or an unknown option, so the code below sees only options
    // declared above.
    parser.process(app);

    // toInt gives 0 for text that is no number, and 0 is a valid port, so only the flag tells
    // "--port abc" from "--port 0".
    bool portOk = false, costOk = false, limitOk = false, windowOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    const int cost = parser.value(costOption).toInt(&costOk);
    const int limit = parser.value(limitOption).toInt(&limitOk);
    const int window = parser.value(windowOption).toInt(&windowOk);
    // The top cost of 10000 gives 10,000,000 iterations, exactly the most PasswordHasher::verify
    // accepts. Raise this bound alone and new hashes could never be verified.
    if (!portOk || port < 0 || port > 65535 || !costOk || cost < 1 || cost > 10000 || !limitOk ||
        limit < 1 || limit > 1000000 || !windowOk || window < 1 || window > 86400) {
        std::fputs("velarin-service: --port takes 0-65535, --hash-cost 1-10000, "
                   "--throttle-limit 1-1000000, --throttle-window 1-86400\n",
                   stderr);
        return 2;
    }
    // The default path is worked out only without --db, as doing so creates a directory.
    const QString dbPath = parser.isSet(dbOption) ? parser.value(dbOption) : defaultDatabasePath();
    const QString mediaDir = parser.isSet(mediaOption) ? parser.value(mediaOption)
                                                       : QCoreApplication::applicationDirPath() +
                                                             QStringLiteral("/media");

    try {
        // Declared first so that it is destroyed last: the catalogue and any open transaction hold
        // references to it.
        Database db(dbPath);
        const PasswordHasher hasher(cost);
        // The order of these steps matters: CodeHasher::forDatabase reads settings and updates
        // codes, so it has to follow the schema. When it makes the key, it marks every code row
        // then present that lacks the prefix.
        createSchema(db);
        Seeder seeder(db, hasher);
        seeder.seedIfEmpty();
        seeder.replaceGuessableLectureCodes();
        const CodeHasher codes = CodeHasher::forDatabase(db);

        // Wrong passwords and wrong codes are counted apart; neither outlives the process.
        Throttle signInThrottle(limit, std::chrono::seconds(window));
        Throttle codeThrottle(limit, std::chrono::seconds(window));
        const QStringList command = parser.positionalArguments();
        AccountService accounts(db, hasher, signInThrottle);
        // A command shares the database setup above but returns before any port is bound, so its
        // catalogue keeps an empty root.
        if (!command.isEmpty()) {
            CatalogueService catalogue(db, QString());
            PurchaseService purchases(db, catalogue, codes, codeThrottle);
            return runAdminCommand(command, db, accounts, purchases);
        }

        PictureStore pictures(db);
        // The root stays empty here and in site because the port is not known until bind returns.
        CatalogueService catalogue(db, QString());
        PurchaseService purchases(db, catalogue, codes, codeThrottle);
        ApiRouter api(db, accounts, catalogue, purchases);
        SiteRoutes site(db, pictures, mediaDir, QString());
        ServiceServer server(api, site);
        // Gives the port actually bound, which differs from the one asked for with --port 0: if
        // 50123 is picked, the root below names 50123. Zero or less means failure.
        const int bound = server.bind(port);
        if (bound <= 0) {
            std::fprintf(stderr, "velarin-service: cannot listen on 127.0.0.1:%d\n", port);
            return 1;
        }
        const QString root = QStringLiteral("http://127.0.0.1:%1/").arg(bound);
        // setRoot writes the catalogue's string without a lock, so it must come before serve, when
        // request threads may start reading it.
        catalogue.setRoot(root);
        site.setRoot(root);
        std::printf("listening on %s\n", root.toUtf8().constData());
        // Output to a pipe is held in a buffer; without the flush, a program that started the
        // service to learn its port could wait for this line indefinitely.
        std::fflush(stdout);
        return server.serve() ? 0 : 1;
    } catch (const DatabaseError& error) {
        // A file that cannot be opened or a damaged code key ends up here, before any port is
        // bound.
        std::fprintf(stderr, "velarin-service: %s\n", error.what());
        return 1;
    }
}
