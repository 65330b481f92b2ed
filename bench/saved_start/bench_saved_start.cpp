// Time from the start of start-up to the home shell for a signed-in student while the service
// answers slowly (every reply after kDelayMs), and whether a start with the service stopped
// reaches the home shell at all: the baseline without saved replies, then with the replies of
// an earlier run saved. Prints one JSON line with the ratio against the baseline.
//
//   QT_QPA_PLATFORM=offscreen bench_saved_start [runs]
#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "api/saved_replies.h"
#include "app/app_context.h"
#include "app/root_page.h"
#include "app/startup.h"
#include "app_harness.h"
#include "core/secret_store.h"
#include "fixture_server.h"
#include "widgets/frame/navigator.h"

using namespace velarin;

namespace {

constexpr int kDelayMs = 800;
constexpr int kGiveUpMs = 5000;
const QByteArray kCategories =
    R"({"status":"success","data":[{"id":1,"name":"Medicine","type":"medicine","color":"#0E4690"}]})";

// Milliseconds until the root shows the home shell; -1 when it does not within kGiveUpMs.
qint64 timeToHome(bool saved, bool serviceUp)
{
    FixtureServer server;
    const FixtureResponse empty =
        FixtureResponse::json(200, R"({"status":"success","data":{}})").withDelay(kDelayMs);
    server.setFallback(empty);
    server.route("/api/categories", FixtureResponse::json(200, kCategories).withDelay(kDelayMs));
    server.route(
        "/api/check/subscription",
        FixtureResponse::json(200, R"({"status":"success","data":[]})").withDelay(kDelayMs));
    QUrl root = server.url();
    if (!serviceUp)
        root.setPort(1); // nothing listens there: refused at once
    AppHarness app(root);
    app.context().secretStore().writeToken(QStringLiteral("tok-bench"));
    app.context().secretStore().flush();
    SavedReplies& replies = app.context().savedReplies();
    replies.clear();
    if (saved) {
        app.context().session().token = QStringLiteral("tok-bench");
        CatalogueEntry category;
        category.id = 1;
        category.name = QStringLiteral("Medicine");
        replies.saveCategories({category});
        app.context().session().token.clear();
    }
    QElapsedTimer timer;
    timer.start();
    QCoro::Task<> startup = runStartup(app.context());
    app.start();
    const bool home = AppHarness::waitFor(
        [&] {
            auto* page = qobject_cast<RootPage*>(app.navigator().pageAt(0));
            return page && page->choice() == RootPage::Choice::Home;
        },
        kGiveUpMs);
    const qint64 ms = home ? timer.elapsed() : -1;
    app.waitIdle(kGiveUpMs + kDelayMs * 4);
    replies.clear();
    return ms;
}

double median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : double(values.at(values.size() / 2));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QList<qint64> baseline;
    QList<qint64> withSaved;
    for (int i = 0; i < runs; ++i) {
        baseline << timeToHome(false, true);
        withSaved << timeToHome(true, true);
    }
    const qint64 offlineBaseline = timeToHome(false, false);
    const qint64 offlineSaved = timeToHome(true, false);
    const double base = median(baseline);
    const double saved = median(withSaved);
    QJsonObject out{{"replyDelayMs", kDelayMs},
                    {"runs", runs},
                    {"homeMsWithoutSaved", base},
                    {"homeMsWithSaved", saved},
                    {"ratioSavedToBaseline", base > 0 ? saved / base : 0},
                    {"offlineHomeMsWithoutSaved", double(offlineBaseline)},
                    {"offlineHomeMsWithSaved", double(offlineSaved)}};
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
