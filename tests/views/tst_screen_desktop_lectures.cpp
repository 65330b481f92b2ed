// The desktop lecture grid over a real HomeBloc and a scripted loopback server: the video
// page address, the 1/2/3 column rule, the spinner only until the lectures reply has been
// handled, and the screen closing itself for the failure of its own request only.
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

#include "api/reply_decoder.h"
#include "api_replies.h"
#include "app/app_context.h"
#include "fixture_server.h"
#include "models/main_api_model.h"
#include "pictures/picture_view.h"
#include "screen_harness.h"
#include "screens/courses/desktop_lectures_screen.h"
#include "screens/courses/video_addresses.h"
#include "state/home_bloc.h"
#include "tiles.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/filter_field.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"

using namespace velarin;

using ApiReplies::envelope;

namespace {

QJsonArray lectures(int count, const QString& prefix = QStringLiteral("Lecture"))
{
    QJsonArray out;
    for (int i = 1; i <= count; ++i)
        out.append(QJsonObject{{"id", 100 + i},
                               {"name", QStringLiteral("%1 %2").arg(prefix).arg(i)},
                               {"video_code", QStringLiteral("code%1").arg(i)},
                               {"duration", 10 + i}});
    return out;
}

ApiResult<QList<CatalogueEntry>> reply(const QByteArray& body)
{
    return ReplyDecoder::list<CatalogueEntry>(QJsonDocument::fromJson(body).object());
}

} // namespace

class TestScreenDesktopLectures : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<ScreenHarness> app;
    QList<QPair<QString, QString>> opened;

    void start(int width = 800)
    {
        app.reset();
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        app = std::make_unique<ScreenHarness>(server->url());
        app->resize(width);
        // The home shell's place: the lecture screen is never the root page.
        app->navigator().push(new Page);
        opened.clear();
        WebView::setOpener([this](const QString& url, const QString& title) {
            opened.append({url, title});
        });
    }

    // As the openers do: the reply posted, then the screen pushed at once.
    DesktopLecturesScreen* open(const QByteArray& body,
                                const QString& title = QStringLiteral("Anatomy"))
    {
        const quint64 request = app->bloc().add(OnFetchLectures{reply(body)});
        auto* screen = new DesktopLecturesScreen(app->screens(), {.id = 4, .name = title}, request);
        app->navigator().push(screen);
        return screen;
    }

private Q_SLOTS:
    void cleanup()
    {
        WebView::setOpener({});
        app.reset();
        server.reset();
    }

    void pageAddress_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("waterMark");
        QTest::addColumn<QString>("query");
        QTest::newRow("plain") << "abc"
                               << "0599"
                               << "?videoId=abc&waterMark=0599";
        QTest::newRow("empty watermark") << "abc"
                                         << ""
                                         << "?videoId=abc&waterMark=";
        QTest::newRow("arabic") << "abc" << QStringLiteral("أحمد 0599")
                                << "?videoId=abc&waterMark=%D8%A3%D8%AD%D9%85%D8%AF%200599";
        QTest::newRow("query characters") << "abc"
                                          << "a&b=c#d+e"
                                          << "?videoId=abc&waterMark=a%26b%3Dc%23d%2Be";
    }

    void pageAddress()
    {
        QFETCH(QString, code);
        QFETCH(QString, waterMark);
        QFETCH(QString, query);
        start();
        const QString root = app->context().config().videoPageRoot.toString();
        QCOMPARE(VideoAddresses::desktopPage(app->context().config(), code, waterMark),
                 root + query);

        // A tap opens that address under the subject's name.
        app->context().session().waterMark = waterMark;
        QJsonArray one = lectures(1);
        QJsonObject lecture = one[0].toObject();
        lecture["video_code"] = code;
        auto* screen = open(envelope(QJsonArray{lecture}), QStringLiteral("علم التشريح"));
        QTRY_COMPARE(screen->grid()->count(), 1);
        QVERIFY(Tiles::click(QStringLiteral("lectureTile_101"), screen));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].first, root + query);
        QCOMPARE(opened[0].second, QStringLiteral("علم التشريح"));
        // The address survives the web view's parsing unchanged.
        QCOMPARE(QUrl(opened[0].first).toString(QUrl::FullyEncoded), root + query);
    }

    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("600") << 600 << 1;
        QTest::newRow("601") << 601 << 2;
        QTest::newRow("800") << 800 << 2;
        QTest::newRow("999") << 999 << 2;
        QTest::newRow("1000") << 1000 << 3;
    }

    void columns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        start(width);
        auto* screen = open(envelope(lectures(5)));
        QTRY_COMPARE(screen->grid()->count(), 5);
        QTRY_COMPARE(screen->grid()->columns(), columns);
        // The third tile as a screen reader has it, and the thumbnail it shows.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(screen->grid());
        QVERIFY(grid && grid->childCount() == 5);
        QCOMPARE(grid->child(2)->text(QAccessible::Name), QStringLiteral("Lecture 3"));
        QCOMPARE(grid->child(2)->text(QAccessible::Description), QStringLiteral("13 Minutes"));
        QCOMPARE(screen->grid()->model()->index(2, 0).data(TileModel::PictureRole).toString(),
                 app->context().config().youtubeImageRoot.toString() +
                     QStringLiteral("vi/code3/mqdefault.jpg"));
        // Tiles of one row side by side, the next row below.
        const QRect first = screen->grid()->visualRect(screen->grid()->model()->index(0, 0));
        const QRect below = screen->grid()->visualRect(screen->grid()->model()->index(columns, 0));
        QCOMPARE(below.left(), first.left());
        QVERIFY(below.top() >= first.bottom());
    }

    // The field above the grid narrows the lectures by the words typed, in any order, with
    // tatweel and hamza as typed; none found says so; the narrowed tile opens its lecture.
    void filterNarrowsTheLectures()
    {
        start();
        QJsonArray list = lectures(3);
        list.append(QJsonObject{{"id", 200},
                                {"name", QStringLiteral("المحاضرة الأولى: الـتـشـريـح")},
                                {"video_code", QStringLiteral("anat")},
                                {"duration", 40}});
        auto* screen = open(envelope(list));
        QTRY_COMPARE(screen->grid()->count(), 4);
        QVERIFY(screen->filterField()->isVisible());
        screen->filterField()->setText(QStringLiteral("محاضرة 9"));
        QVERIFY(screen->showsEmptyText());
        screen->filterField()->setText(QStringLiteral("تشريح الاولى"));
        QCOMPARE(screen->grid()->count(), 1);
        QVERIFY(Tiles::click(QStringLiteral("lectureTile_200"), screen));
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY(opened.first().first.contains(QStringLiteral("anat")));
        screen->filterField()->clear();
        QCOMPARE(screen->grid()->count(), 4);
        QVERIFY(!screen->showsEmptyText());
    }

    void spinnerOnlyUntilTheReplyIsHandled()
    {
        start();
        // An earlier subject's lectures are in the state.
        app->bloc().add(OnFetchLectures{reply(envelope(lectures(3, QStringLiteral("Old"))))});
        QVERIFY(app->waitIdle());
        auto* screen = open(envelope(QJsonArray{}));
        QVERIFY(screen->showsSpinner());
        QCOMPARE(screen->grid()->count(), 0);
        QVERIFY(app->waitIdle());
        // No lectures: the text, not a spinner forever.
        QVERIFY(screen->showsEmptyText());
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("emptyText"))->text(),
                 QStringLiteral("There is no data to show"));

        // A subject with lectures shows them once handled.
        auto* second = open(envelope(lectures(2)));
        QVERIFY(second->showsSpinner());
        QTRY_COMPARE(second->grid()->count(), 2);
        QVERIFY(!second->showsSpinner());
    }

    void errorClosesTheScreen()
    {
        start();
        app->bloc().add(OnFetchLectures{reply(envelope(lectures(3, QStringLiteral("Old"))))});
        QVERIFY(app->waitIdle());
        const int depth = app->navigator().depth();
        QPointer<DesktopLecturesScreen> screen = open(
            ApiReplies::error(QStringLiteral("Unauthenticated.")), QStringLiteral("New subject"));
        QVERIFY(app->waitIdle());
        QTRY_VERIFY(screen.isNull());
        QCOMPARE(app->navigator().depth(), depth);
        QVERIFY(!app->bloc().state().notice().text().isEmpty());
    }

    // Another subject's lectures failing while the grid waits for its own is not its failure:
    // the grid stays and shows its own lectures when they come.
    void anotherLectureFailureLeavesTheGridOpen()
    {
        start();
        app->bloc().add(
            OnFetchLectures{reply(ApiReplies::error(QStringLiteral("Unauthenticated.")))});
        QPointer<DesktopLecturesScreen> screen = open(envelope(lectures(2)));
        QVERIFY(app->waitIdle());
        QCOMPARE(app->bloc().state().notice().kind, Notice::Kind::Failure);
        QTest::qWait(50); // a closing grid would be deleted later: let that run
        QVERIFY(screen);
        QCOMPARE(app->top(), screen.data());
        QCOMPARE(screen->grid()->count(), 2);
    }

    // Only the failure of its own request closes the grid: once its lectures are there, the
    // notices of other requests (news, profile) leave it open.
    void otherNoticesLeaveTheGridOpen()
    {
        start();
        QPointer<DesktopLecturesScreen> screen = open(envelope(lectures(2)));
        QTRY_COMPARE(screen->grid()->count(), 2);
        server->route("/api/news", FixtureResponse::json(
                                       200, ApiReplies::error(QStringLiteral("Server Error"))));
        server->route("/api/me", FixtureResponse::text(503, "down"));
        app->bloc().add(OnFetchNewsFeed{});
        app->bloc().add(OnFetchProfile{});
        QVERIFY(app->waitIdle());
        QVERIFY(!app->bloc().state().notice().text().isEmpty());
        QTest::qWait(50); // a closing grid would be deleted later: let that run
        QVERIFY(screen);
        QCOMPARE(app->top(), screen.data());
        QCOMPARE(screen->grid()->count(), 2);
    }

    // A notice still showing from an earlier request when the grid opens is not its own.
    void earlierNoticeLeavesTheGridOpen()
    {
        start();
        server->route("/api/news", FixtureResponse::json(
                                       200, ApiReplies::error(QStringLiteral("Server Error"))));
        app->bloc().add(OnFetchNewsFeed{});
        QVERIFY(app->waitIdle());
        QVERIFY(!app->bloc().state().notice().text().isEmpty());
        QPointer<DesktopLecturesScreen> screen = open(envelope(lectures(2)));
        QTRY_COMPARE(screen->grid()->count(), 2);
        QVERIFY(app->waitIdle());
        QCOMPARE(app->top(), screen.data());
    }
};

QTEST_MAIN(TestScreenDesktopLectures)
#include "tst_screen_desktop_lectures.moc"
