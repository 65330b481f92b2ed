// The news list and a news item over a real HomeBloc and a scripted loopback server: what
// each card shows for items with and without title, picture and date, the fixed preview,
// taps, and HTML bodies (inline pictures load; scripts, local files and other remote
// resources are never fetched; links do nothing).
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

#include "api_replies.h"
#include "app/app_context.h"
#include "fixture_server.h"
#include "pictures/cached_network_image_builder.h"
#include "pictures/image_cache.h"
#include "screen_harness.h"
#include "screens/newsfeed/news_card.h"
#include "screens/newsfeed/news_feed_show_screen.h"
#include "screens/newsfeed/news_html_view.h"
#include "screens/newsfeed/news_screen.h"
#include "state/home_bloc.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/navigator.h"

using namespace velarin;

using ApiReplies::envelope;

// Each test scripts the news feed, lets HomeBloc fetch it, and only then opens a NewsScreen over
// the state already loaded; a click on a card leads on to the item's page. What was displayed is
// read from the widgets, and what was fetched is read from the server's request list, which is how
// the HTML tests prove that something was not loaded.
class TestScreenNews : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // Declared after the server and so destroyed before it; start() and cleanup() reset the two in
    // that order as well.
    std::unique_ptr<ScreenHarness> app;

    // Returns with the feed loaded and the request list empty, so a page pushed next can build its
    // cards at once and paths() holds only what came later. A test that changes the feed
    // afterwards sets a new route and adds OnFetchNewsFeed again.
    void start(const QJsonArray& news)
    {
        app.reset();
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(200, envelope(QJsonArray{})));
        server->route("/api/news", FixtureResponse::json(200, envelope(news)));
        const QByteArray png = ApiReplies::png();
        for (const char* path : {"/images/n1.png", "/pic/inline.png", "/pic/ok.png"})
            server->route(path, FixtureResponse(FixtureResponse::text(200, png, "image/png")));
        // Pictures come over the wire in every run.
        QDir(ImageCache::defaultDirectory()).removeRecursively();
        // Built after the picture cache was wiped: a file left from an earlier run would show up
        // without a request, and checks on paths would fail.
        app = std::make_unique<ScreenHarness>(server->url());
        // A token is set so that inlinePicturesLoadWithoutTheToken() has something that could leak
        // into the picture request.
        app->context().session().token = QStringLiteral("secret-token");
        app->bloc().add(OnFetchNewsFeed{});
        QVERIFY(app->waitIdle());
        server->clearRequests();
    }

    QStringList paths() const
    {
        QStringList out;
        for (const FixtureRequest& r : server->requests())
            out << QString::fromLatin1(r.path);
        return out;
    }

    // The server's address already ends in a slash, so pass the path without one: "pic/ok.png" is
    // then requested as "/pic/ok.png". An empty path gives the root itself.
    QString local(const QString& path) const { return server->url().toString() + path; }

private Q_SLOTS:
    void cleanup()
    {
        app.reset();
        server.reset();
    }

    // Each row but the first takes one thing away from a complete item or changes it. The date is
    // cut at the "T", so "2024-03-05T10:20:00.000000Z" shows as "2024-03-05", while a value
    // without a "T" is shown whole.
    void card_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("date");
        const QJsonObject full{{"id", 1},
                               {"title", "Exam dates"},
                               {"img", "images/n1.png"},
                               {"content", "<p>Body</p>"},
                               {"created_at", "2024-03-05T10:20:00.000000Z"}};
        QJsonObject noTitle = full, noPicture = full, noDate = full, noT = full;
        noTitle.remove("title");
        noPicture.remove("img");
        noDate.remove("created_at");
        noT["created_at"] = "2024-03-05 10:20";
        QTest::newRow("complete") << full << "Exam dates" << true << "2024-03-05";
        QTest::newRow("no title") << noTitle << "" << true << "2024-03-05";
        QTest::newRow("no picture") << noPicture << "Exam dates" << false << "2024-03-05";
        QTest::newRow("no date") << noDate << "Exam dates" << true << "";
        QTest::newRow("date without T") << noT << "Exam dates" << true << "2024-03-05 10:20";
    }

    void card()
    {
        QFETCH(QJsonObject, item);
        QFETCH(QString, title);
        QFETCH(bool, picture);
        QFETCH(QString, date);
        start({item});
        app->navigator().push(new NewsScreen(app->bloc(), app->context().config(),
                                             app->context().imageCache(),
                                             app->context().numbers()));
        // Cards are named by their position in the feed, so the only item is newsCard_0. No wait
        // is needed, since the screen builds them from the feed already in the bloc.
        auto* card = app->top()->findChild<NewsCard*>(QStringLiteral("newsCard_0"));
        QVERIFY(card);
        // A missing title leaves an empty label in place, so the label can be read in every row.
        QCOMPARE(card->titleLabel()->text(), title);
        QCOMPARE(card->hasPicture(), picture);
        // Without a picture no image widget may exist at all; an empty one would still take up
        // room or send a request.
        QCOMPARE(bool(card->findChild<CachedNetworkImageBuilder*>()), picture);
        QCOMPARE(card->dateLabel()->text(), date);
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("newsReadMore"))->text(),
                 QStringLiteral("Read More"));
        if (picture) {
            // Straight after the service root.
            QCOMPARE(card->findChild<CachedNetworkImageBuilder*>()->url(), local("images/n1.png"));
        }

        // The whole card opens the item.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(8, card->height() - 8));
        // The click landed 8 pixels in from the card's left and bottom edges, away from its
        // middle, so it is the card that reacts and not just a link in it.
        QCOMPARE(app->topClass(), QStringLiteral("NewsFeedShowScreen"));
        QCOMPARE(app->top()->appBar()->title(), title);
        QCOMPARE(app->top()->findChild<QLabel*>(QStringLiteral("newsTitle"))->text(), title);
        QCOMPARE(bool(app->top()->findChild<CachedNetworkImageBuilder*>()), picture);
    }

    // Sixty paragraphs against one line: the preview must cut the long body to its fixed box, or
    // one long announcement would push the other cards out of view.
    void longBodyKeepsThePreviewBox()
    {
        QString longBody;
        for (int i = 0; i < 60; ++i)
            longBody += QStringLiteral("<p>Paragraph %1 of a long announcement.</p>").arg(i);
        start({QJsonObject{
                   {"title", "Item"}, {"content", "<p>x</p>"}, {"created_at", "2024-01-01T00:00"}},
               QJsonObject{
                   {"title", "Item"}, {"content", longBody}, {"created_at", "2024-01-01T00:00"}}});
        app->navigator().push(new NewsScreen(app->bloc(), app->context().config(),
                                             app->context().imageCache(),
                                             app->context().numbers()));
        auto* shortCard = app->top()->findChild<NewsCard*>(QStringLiteral("newsCard_0"));
        auto* longCard = app->top()->findChild<NewsCard*>(QStringLiteral("newsCard_1"));
        QTRY_VERIFY(longCard->isVisible());
        QCOMPARE(longCard->preview()->size(),
                 QSize(NewsCard::kPreviewWidth, NewsCard::kPreviewHeight));
        // The same size as a card with a one-line body (give or take a rounding pixel).
        QVERIFY2(qAbs(longCard->height() - shortCard->height()) <= 2,
                 qPrintable(
                     QStringLiteral("%1 vs %2").arg(longCard->height()).arg(shortCard->height())));

        // Shown whole on its own page.
        QTest::mouseClick(longCard, Qt::LeftButton, {}, QPoint(8, 8));
        auto* page = qobject_cast<NewsFeedShowScreen*>(app->top());
        QVERIFY(page);
        // The body must be at least as tall as its document, so nothing is cut off. The check is
        // retried because the layout settles only after the page is shown.
        QTRY_VERIFY(page->body()->height() >= int(page->body()->document()->size().height()));
        // Works out to ten preview heights. Without it the check above would also pass if the
        // document itself had been shortened.
        QVERIFY(page->body()->height() > 20 * NewsCard::kPreviewHeight / 2);
    }

    // The page is opened before there is any news and stays open during the second fetch. The
    // count going from 0 to 1 proves that the screen follows the bloc and does not read the feed
    // just once. The added item has only a title, so the other fields may be missing together.
    void emptyFeedShowsNoCards()
    {
        start({});
        auto* screen = new NewsScreen(app->bloc(), app->context().config(),
                                      app->context().imageCache(), app->context().numbers());
        app->navigator().push(screen);
        QCOMPARE(screen->cardCount(), 0);
        // A later feed fills the same page.
        server->route("/api/news", FixtureResponse::json(
                                       200, envelope(QJsonArray{QJsonObject{{"title", "A"}}})));
        app->bloc().add(OnFetchNewsFeed{});
        QVERIFY(app->waitIdle());
        QCOMPARE(screen->cardCount(), 1);
    }

    // Starts with an empty feed because the body must contain the server's address, which is known
    // only once start() has created the server.
    void inlinePicturesLoadWithoutTheToken()
    {
        start({});
        const QString body =
            QStringLiteral("<p>See</p><img src=\"%1\">").arg(local("pic/inline.png"));
        server->route("/api/news",
                      FixtureResponse::json(200, envelope(QJsonArray{QJsonObject{
                                                     {"title", "Pictures"}, {"content", body}}})));
        app->bloc().add(OnFetchNewsFeed{});
        QVERIFY(app->waitIdle());
        server->clearRequests();
        app->navigator().push(new NewsScreen(app->bloc(), app->context().config(),
                                             app->context().imageCache(),
                                             app->context().numbers()));
        auto* card = app->top()->findChild<NewsCard*>(QStringLiteral("newsCard_0"));
        QTRY_COMPARE(card->preview()->loadedPictureCount(), 1);
        // Needed for the loop below to mean anything: with no request for the picture it would
        // check nothing and still pass.
        QVERIFY(paths().contains(QStringLiteral("/pic/inline.png")));
        for (const FixtureRequest& r : server->requests())
            if (r.path == "/pic/inline.png")
                QVERIFY(!r.hasHeader("Authorization"));
        // The item page shows the same picture.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(8, 8));
        // The picture has to load in this view too, since the card's preview and the page's body
        // each count their own.
        auto* page = qobject_cast<NewsFeedShowScreen*>(app->top());
        QTRY_COMPARE(page->body()->loadedPictureCount(), 1);
    }

    // Each address that must stay untouched has a number of its own, x1 to x8, so a failure shows
    // at once which element fetched something: scripts, the onerror handler, a stylesheet, a
    // frame, a background picture or a link. Like the test above, it needs the server's address
    // before it can write the body.
    void hostileBodyFetchesNothing()
    {
        start({});
        // %1 is the server's root: everything but the one picture must stay unfetched.
        const QString html =
            QStringLiteral(
                "<img src=\"%1pic/ok.png\"><script>fetch('%1x1'); document.title='ran';</script>"
                "<img src=\"x2.png\" onerror=\"fetch('%1x3')\">"
                "<a href=\"javascript:fetch('%1x4')\">Click me please, a long link text</a>"
                "<img src=\"file:///etc/hostname\"><img src=\"qrc:/assets/Images/logo.png\">"
                "<link rel=\"stylesheet\" href=\"%1x5.css\"><iframe src=\"%1x6\"></iframe>"
                "<p style=\"background-image:url(%1x7.png)\">text</p>"
                "<a href=\"%1x8\">plain link</a>")
                .arg(local(QString()));
        server->route("/api/news",
                      FixtureResponse::json(200, envelope(QJsonArray{QJsonObject{
                                                     {"title", "T"}, {"content", html}}})));
        app->bloc().add(OnFetchNewsFeed{});
        QVERIFY(app->waitIdle());
        server->clearRequests();

        app->navigator().push(new NewsScreen(app->bloc(), app->context().config(),
                                             app->context().imageCache(),
                                             app->context().numbers()));
        auto* card = app->top()->findChild<NewsCard*>(QStringLiteral("newsCard_0"));
        // The preview lays out only what it shows; the picture at the end is for the page.
        QTest::qWait(200);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(8, 8));
        auto* page = qobject_cast<NewsFeedShowScreen*>(app->top());
        QVERIFY(page);
        // Waiting for the good picture shows that the page has dealt with its pictures, so the
        // empty places in the lists below are not just requests still to come.
        QTRY_COMPARE(page->body()->loadedPictureCount(), 1);
        // Click every line of the body: links do nothing.
        const int depth = app->navigator().depth();
        // Steps of 8 pixels are smaller than a line of text, so both links are hit on the way
        // down. Going by the depth and the launcher covers the two ways a link could act: a page
        // inside the app or a program outside it.
        for (int y = 4; y < page->body()->height(); y += 8)
            QTest::mouseClick(page->body()->viewport(), Qt::LeftButton, {}, QPoint(30, y));
        QTest::qWait(300); // no event marks a link that does nothing: give one time to open
        QCOMPARE(app->navigator().depth(), depth);
        QVERIFY(app->launcher().launched.isEmpty());
        // The whole list is compared, so any of x1 to x8, or a second fetch of the good picture,
        // would make it fail.
        QCOMPARE(paths(), QStringList{QStringLiteral("/pic/ok.png")});
        // The server cannot see file: and qrc: addresses, so the view's own list of requested
        // pictures is checked for those.
        QCOMPARE(page->body()->requestedPictures(),
                 QStringList{local(QStringLiteral("pic/ok.png"))});
        // The local file and the app's own picture were not read either.
        QVERIFY(page->body()
                    ->document()
                    ->resource(QTextDocument::ImageResource,
                               QUrl(QStringLiteral("file:///etc/hostname")))
                    .isNull());
        // A dead link must still keep its text, or the student would lose part of the
        // announcement.
        QVERIFY(
            page->body()->document()->toPlainText().contains(QStringLiteral("Click me please")));
        // The script's source must be dropped as well as not run; otherwise it would appear as
        // text in the middle of the news.
        QVERIFY(
            !page->body()->document()->toPlainText().contains(QStringLiteral("document.title")));
    }
};

QTEST_MAIN(TestScreenNews)
#include "tst_screen_news.moc"
