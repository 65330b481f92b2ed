/*
 * Runs one administrative command from the command line and turns its outcome into an exit code.
 * Each branch checks its own arguments, calls a service or the database, prints the result and
 * returns, so control reaches the end only for an unknown command. Results go to standard output
 * and complaints to standard error, which lets a script capture the output alone. The codes are 0
 * for success, 1 for a command that failed and 2 for wrong usage.
 */
#include "admin_commands.h"
#include "account_service.h"
#include "database.h"
#include "purchase_service.h"
#include "settings_store.h"

#include <cstdio>

namespace {
// Returns the exit code, so that a branch can print the help and leave in a single return
// statement.
int usage(const char* message)
{
    std::fprintf(stderr,
                 "velarin-service: %s\n"
                 "usage: velarin-service [--db PATH] codes course|material ID [COUNT]\n"
                 "       velarin-service [--db PATH] demo on|off\n"
                 "       velarin-service [--db PATH] account EMAIL PASSWORD [NAME] [PHONE]\n"
                 "       velarin-service [--db PATH] release EMAIL\n"
                 "       velarin-service [--db PATH] lecture ID\n",
                 message);
    return 2;
}

// Writes UTF-8 whatever the locale is. The temporary byte array lives until the end of the
// statement, long enough for fputs() to read it.
void print(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}
} // namespace

int runAdminCommand(const QStringList& args, Database& db, AccountService& accounts,
                    PurchaseService& purchases)
{
    // value(0) gives an empty string for an empty list, so a call without arguments ends in the
    // usage text instead of an index out of range.
    const QString command = args.value(0);
    try {
        if (command == QLatin1String("codes")) {
            if (args.size() < 3 || args.size() > 4)
                return usage("codes needs a kind, an id and an optional count");
            const QString& kind = args[1];
            if (kind != QLatin1String("course") && kind != QLatin1String("material"))
                return usage("the kind is course or material");
            // countOk starts as true because the count may be absent, in which case nothing parses
            // it and the default of 1 applies.
            bool idOk = false, countOk = true;
            const qint64 id = args[2].toLongLong(&idOk);
            const int count = args.size() == 4 ? args[3].toInt(&countOk) : 1;
            // Both limits are included: 1 and 10000 pass, 0 and 10001 are refused. Text that is
            // not a whole number is caught by the two flags.
            if (!idOk || !countOk || count < 1 || count > 10000)
                return usage("the id and the count are positive whole numbers (count up to 10000)");
            // All codes are issued before the first is printed, so an exception from the call
            // leaves standard output empty.
            const auto codes = purchases.issueCodes(kind == QLatin1String("course")
                                                        ? PurchaseService::Kind::Course
                                                        : PurchaseService::Kind::Material,
                                                    id, count);
            for (const QString& code : codes)
                print(code);
            return 0;
        }
        if (command == QLatin1String("demo")) {
            if (args.size() != 2 ||
                (args[1] != QLatin1String("on") && args[1] != QLatin1String("off")))
                return usage("demo takes on or off");
            SettingsStore::setDemoMode(db, args[1] == QLatin1String("on"));
            print(QStringLiteral("demo %1").arg(args[1]));
            return 0;
        }
        if (command == QLatin1String("account")) {
            if (args.size() < 3 || args.size() > 5)
                return usage("account needs an e-mail, a password, and an optional name and phone");
            // value() gives an empty string for a missing name or phone, which upsertAccount()
            // takes as "leave it as it is" or, for a new account's name, as a cue to derive one.
            const qint64 id =
                accounts.upsertAccount(args[1], args[2], args.value(3), args.value(4));
            print(QString::number(id));
            return 0;
        }
        if (command == QLatin1String("release")) {
            if (args.size() != 2)
                return usage("release needs an e-mail");
            const std::optional<qint64> id = accounts.releaseDevice(args[1]);
            // An unknown e-mail is a failed command, not wrong usage, hence 1 and no help text.
            if (!id) {
                std::fprintf(stderr, "velarin-service: no account has the e-mail %s\n",
                             args[1].toUtf8().constData());
                return 1;
            }
            print(QString::number(*id));
            return 0;
        }
        if (command == QLatin1String("lecture")) {
            bool idOk = false;
            // Parsing before the size check works because a missing argument reads as an empty
            // string, which sets idOk to false.
            const qint64 id = args.value(1).toLongLong(&idOk);
            if (args.size() != 2 || !idOk)
                return usage("lecture needs a lecture id");
            const auto row = db.queryOne("SELECT video_code FROM lectures WHERE id = ?", {id});
            if (!row) {
                std::fprintf(stderr, "velarin-service: no lecture has the id %lld\n",
                             static_cast<long long>(id));
                return 1;
            }
            print(row->value("video_code").toString()); // the code of its page, /video/<code>
            return 0;
        }
    } catch (const DatabaseError& error) {
        // Covers failures of the database and also the input that upsertAccount() refuses, as both
        // arrive as DatabaseError.
        std::fprintf(stderr, "velarin-service: %s\n", error.what());
        return 1;
    }
    return usage("unknown command");
}
