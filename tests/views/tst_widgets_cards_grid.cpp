// The painted tile grid: TileModel and its filter, TileGridView's columns, reading order and
// keys (both directions), where each look paints its picture and texts (both directions), the row
// height from the captions shown, the buy button by pointer, key and accessibility bus, pictures
// arriving through the picture cache, and pull-to-refresh on the view.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "core/bidi.h"
#include "core/translation.h"
#include "fixture_server.h"
#include "pictures/image_cache.h"
#include "widgets/cards/catalogue_painter.h"
#include "widgets/cards/lecture_painter.h"
#include "widgets/cards/tile_delegate.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/frame/pull_to_refresh.h"
#include "widgets/style/theme.h"

using namespace velarin;

namespace {

// Numbers the tiles from 1, so row r holds id 101 + r and the caption "Tile r+1". With
// withBuyEvery = 3, tiles 3 and 6 get a price label and so a buy button. The default 0 gives none,
// and it is tested before the modulo so that nothing is divided by zero.
QList<TileModel::Entry> entries(int count, int withBuyEvery = 0)
{
    QList<TileModel::Entry> out;
    for (int i = 1; i <= count; ++i)
        out.append({.id = 100 + i,
                    .caption = QStringLiteral("Tile %1").arg(i),
                    .color = QColor(0x0E, 0x46, 0x90),
                    .buyLabel = withBuyEvery && i % withBuyEvery == 0
                                    ? QStringLiteral("%1 Point").arg(i)
                                    : QString()});
    return out;
}

// Encodes a plain 64 by 40 picture in memory. PNG loses nothing, so tests can compare the painted
// pixels with the exact colour.
QByteArray png(const QColor& color)
{
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The bounds of the near-white pixels (texts and marks on a card) inside `area`.
QRect whiteIn(const QImage& image, const QRect& area)
{
    // Starts null, so the first hit becomes the bounds and later ones widen them; it stays null,
    // and so empty, when no pixel is bright enough.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel has to exceed 200; the tiles' blue (14, 70, 144) and the pure green
            // test picture both fall short.
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

// The point is in viewport coordinates, as mouse clicks there need. The row counts in the model
// the view shows, which is the filter where a test uses one.
QPoint centreOf(TileGridView& view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

} // namespace

// A test fills a TileModel, puts a TileGridView on it, sometimes with a TileFilter in between, and
// waits for the window to be exposed before it asks for geometry. It then acts by key, pointer or
// accessibility interface and checks the signals, the tile rectangles or a grab of the viewport.
// The picture cache is renewed for each test row, while its temporary folder lasts for the whole
// run. The helper entries() fixes the ids and captions that the expected numbers below are derived
// from.
class TestWidgetsCardsGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_pictures = std::make_unique<ImageCache>(m_dir.path() + QLatin1Char('/'));
        // Turns Qt's accessibility on without waiting for a screen reader to connect.
        QAccessible::setActive(true);
    }
    void cleanup()
    {
        // Some tests change the direction of the whole application. It is put back here and not at
        // their end because a failed check leaves a test early, while cleanup() still runs.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        m_pictures.reset();
    }

    // The query is cut into words, and a tile stays when its caption contains all of them, in any
    // order and case. "2 anatomy" therefore finds "Anatomy 2" but not "Anatomy", and blanks alone
    // narrow nothing.
    void filterNarrowsByCaption_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("blank shows all") << "  " << QList<int>{1, 2, 3, 4};
        QTest::newRow("one word, any case") << "ANAT" << QList<int>{1, 3};
        QTest::newRow("words in any order") << "2 anatomy" << QList<int>{3};
        // The caption has this word with the article attached in front, so a match inside a word
        // has to count.
        QTest::newRow("Arabic") << "تشريح" << QList<int>{4};
        QTest::newRow("nothing") << "zzz" << QList<int>{};
    }
    void filterNarrowsByCaption()
    {
        QFETCH(QString, query);
        QFETCH(QList<int>, ids);
        TileModel model;
        model.setEntries({{.id = 1, .caption = "Anatomy"},
                          {.id = 2, .caption = "Physiology"},
                          {.id = 3, .caption = "Anatomy 2"},
                          {.id = 4, .caption = "علم التشريح"}});
        TileFilter filter;
        filter.setSourceModel(&model);
        filter.setQuery(query);
        QList<int> shown;
        // Reads the ids through the filter's own rows, which also checks that the tiles left keep
        // the model's order.
        for (int row = 0; row < filter.rowCount(); ++row)
            shown << filter.index(row, 0).data(TileModel::IdRole).toInt();
        QCOMPARE(shown, ids);
        // The filter hides rows without touching the source, where row 2 still holds id 3 whatever
        // the query.
        QCOMPARE(model.entry(2).id, 3);
        QCOMPARE(model.entry(3).caption, QStringLiteral("علم التشريح"));
    }

    void columnsAndReadingOrder_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("listRule");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow grid") << 500 << false << Qt::LeftToRight << 2;
        QTest::newRow("middle grid") << 800 << false << Qt::LeftToRight << 3;
        QTest::newRow("wide grid") << 1200 << false << Qt::LeftToRight << 4;
        QTest::newRow("wide grid, Arabic") << 1200 << false << Qt::RightToLeft << 4;
        QTest::newRow("narrow list") << 500 << true << Qt::LeftToRight << 1;
        QTest::newRow("middle list, Arabic") << 800 << true << Qt::RightToLeft << 2;
    }
    void columnsAndReadingOrder()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, listRule);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(int, columns);
        QWidget window;
        window.setLayoutDirection(direction);
        TileModel model;
        model.setEntries(entries(9));
        // The grid is narrower than its window: the columns follow the window.
        auto* view = new TileGridView(*m_pictures,
                                      listRule ? TileGridView::ColumnRule(Theme::listColumns)
                                               : TileGridView::ColumnRule{},
                                      &window);
        view->setModel(&model);
        window.resize(windowWidth, 900);
        view->setGeometry(0, 0, windowWidth - 60, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(view->columns(), columns);

        const QRect first = view->visualRect(model.index(0, 0));
        // Whole-number division: a viewport of 1140 pixels with 4 columns gives 285 for each, so
        // the checks below accept a tile 266 to 284 pixels wide.
        const int cell = view->viewport()->width() / columns;
        // The room of a scroll bar stays free at the trailing side.
        QVERIFY(first.width() < cell);
        QVERIFY(first.width() > cell - 20);
        QCOMPARE(first.top(), 0);
        // The first tile on the leading side, the next one further along the row.
        if (direction == Qt::LeftToRight)
            QCOMPARE(first.left(), 0);
        else
            QVERIFY(first.right() >= view->viewport()->width() - 1 - columns);
        if (columns > 1) {
            const QRect second = view->visualRect(model.index(1, 0));
            QCOMPARE(second.top(), first.top());
            QVERIFY(direction == Qt::LeftToRight ? second.left() > first.left()
                                                 : second.left() < first.left());
        }
        // Row number `columns` is the first tile of the second line, so it must stand straight
        // below the first tile.
        const QRect below = view->visualRect(model.index(columns, 0));
        QCOMPARE(below.left(), first.left());
        // QRect::bottom() is the last pixel inside, so + 1 means that the lines of tiles touch
        // without a gap.
        QCOMPARE(below.top(), first.bottom() + 1);
    }

    void rowHeightFollowsTheCaptionsShown()
    {
        // One caption too long for a line makes every row two lines high, while it shows.
        QWidget window;
        TileModel model;
        QList<TileModel::Entry> tiles = entries(40);
        // This caption also drops the word "Tile" that the other 39 have, so the query "tile"
        // below hides exactly this one.
        tiles[25].caption = QStringLiteral("Clinical anatomy of the head and neck, with the "
                                           "cranial nerves and their disorders");
        model.setEntries(tiles);
        TileFilter filter;
        filter.setSourceModel(&model);
        auto* view = new TileGridView(*m_pictures, {}, &window);
        view->setModel(&filter);
        window.resize(1200, 900);
        view->setGeometry(0, 0, 1200, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto height = [&] { return view->gridSize().height(); };
        const auto linesHigh = [&](int lines) {
            // The expected height is worked out for the view's present cell width, so the test
            // does not depend on the fonts of the machine it runs on.
            return TileDelegate::heightFor(view->gridSize().width(), lines);
        };
        QTRY_COMPARE(height(), linesHigh(2));

        filter.setQuery(QStringLiteral("tile"));
        // Compared without waiting, so the view has to adjust its row height while the filter's
        // change is being signalled, not in a later event.
        QCOMPARE(height(), linesHigh(1));
        filter.setQuery({});
        QCOMPARE(height(), linesHigh(2));

        tiles[25].caption = QStringLiteral("Anatomy");
        // The query is empty again at this point, so the height falls because the long caption is
        // gone and not because it is hidden.
        model.setEntries(tiles);
        QCOMPARE(height(), linesHigh(1));

        // Another look at the same width takes that look's height.
        view->tileDelegate()->setLook(TileDelegate::Look::Lecture);
        // The view is in no layout and stays 1200 pixels wide while its window shrinks. The
        // expected height is asked of the delegate for whatever cell width the view then has.
        window.resize(1100, 900);
        QTRY_COMPARE(height(), view->tileDelegate()->cellHeight(view->gridSize().width(), {}));
    }

    void keysMoveInReadingOrderAndOpen_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void keysMoveInReadingOrderAndOpen()
    {
        QFETCH(Qt::LayoutDirection, direction);
        // Set before the view is made, because a window without a direction of its own takes the
        // application's.
        QGuiApplication::setLayoutDirection(direction);
        TileModel model;
        model.setEntries(entries(8, 2)); // even tiles have a buy button
        TileGridView view(*m_pictures);
        view.setModel(&model);
        view.resize(800, 600); // three columns
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(view.columns(), 3);
        QSignalSpy opened(&view, &TileGridView::tileOpened);
        QSignalSpy bought(&view, &TileGridView::buyPressed);
        // The arrow that points along the reading direction leads to the next tile: Right in
        // English, Left in Arabic.
        const Qt::Key forward = direction == Qt::LeftToRight ? Qt::Key_Right : Qt::Key_Left;
        const Qt::Key backward = direction == Qt::LeftToRight ? Qt::Key_Left : Qt::Key_Right;

        view.setFocus();
        // Taking the focus makes the first tile current without any key being pressed.
        QTRY_COMPARE(view.currentIndex().row(), 0); // the first tile
        QTest::keyClick(&view, forward);
        QCOMPARE(view.currentIndex().row(), 1);
        QTest::keyClick(&view, Qt::Key_Down);
        // Down moves by a whole line: from row 1 in three columns to row 1 + 3 = 4.
        QCOMPARE(view.currentIndex().row(), 4);
        QTest::keyClick(&view, backward);
        QCOMPARE(view.currentIndex().row(), 3);

        // Row 3 holds tile 4 with id 104. Enter and Space both open it, hence two signals.
        QTest::keyClick(&view, Qt::Key_Return);
        QTest::keyClick(&view, Qt::Key_Space);
        QCOMPARE(opened.count(), 2);
        QCOMPARE(opened.at(0).at(0).toInt(), 104);
        // Ctrl+Enter presses the buy button of a tile that has one, and nothing otherwise.
        QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
        // Tile 4 is even and has a button, so it is bought.
        QCOMPARE(bought.count(), 1);
        QCOMPARE(bought.at(0).at(0).toInt(), 104);
        // One line up from row 3 is row 0, tile 1, which has no button.
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(view.currentIndex().row(), 0);
        QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(bought.count(), 1);
        // Ctrl+Enter on a tile without a button must not open it instead, so the count stays at 2.
        QCOMPARE(opened.count(), 2);
    }

    void pointerOpensTileOrBuys_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void pointerOpensTileOrBuys()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QGuiApplication::setLayoutDirection(direction);
        TileModel model;
        // Tiles 2 and 4 get a button; tile 1, clicked first, has none.
        model.setEntries(entries(4, 2));
        TileGridView view(*m_pictures);
        view.setModel(&model);
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy opened(&view, &TileGridView::tileOpened);
        QSignalSpy bought(&view, &TileGridView::buyPressed);

        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(view, 0));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toInt(), 101);

        // The buy button sits on the card's physical right edge in both directions.
        const QRect cell = view.visualRect(model.index(1, 0));
        // The label has to be the one entries() gives tile 2, since the button's rectangle is
        // derived from it.
        const QRect buy = TileDelegate::buyRect(cell, QStringLiteral("2 Point"));
        QVERIFY(!buy.isEmpty());
        QCOMPARE(buy.right(), cell.right() - 4);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, buy.center());
        QCOMPARE(bought.count(), 1);
        QCOMPARE(bought.at(0).at(0).toInt(), 102);
        // Still the one opening from the first click: buying does not open the tile too.
        QCOMPARE(opened.count(), 1);
    }

    void accessibleTilesAndBuyButtons()
    {
        TileModel model;
        // Tiles 3 and 6 get a button, so the tree holds tiles both with and without a child.
        model.setEntries(entries(6, 3));
        TileFilter filter;
        filter.setSourceModel(&model);
        TileGridView view(*m_pictures);
        view.setModel(&filter);
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy opened(&view, &TileGridView::tileOpened);
        QSignalSpy bought(&view, &TileGridView::buyPressed);

        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(grid);
        QCOMPARE(grid->role(), QAccessible::List);
        QCOMPARE(grid->childCount(), 6);
        // Children are counted from 0 like rows, so child 2 is "Tile 3" with id 103.
        QAccessibleInterface* third = grid->child(2);
        QVERIFY(third);
        QCOMPARE(third->role(), QAccessible::ListItem);
        QCOMPARE(third->text(QAccessible::Name), QStringLiteral("Tile 3"));
        QCOMPARE(grid->indexOfChild(third), 2);
        QCOMPARE(third->parent(), grid);
        // Accessibility rectangles are in screen coordinates, so the tile's centre has to be
        // mapped from the viewport first.
        QVERIFY(third->rect().contains(view.viewport()->mapToGlobal(centreOf(view, 2))));
        QCOMPARE(grid->child(0)->childCount(), 0);
        QCOMPARE(third->childCount(), 1);

        QAccessibleInterface* buy = third->child(0);
        QVERIFY(buy);
        QCOMPARE(buy->role(), QAccessible::Button);
        // The name carries the caption, since several buttons saying just "Buy" could not be told
        // apart by ear. The isolate keeps the caption's own reading order beside the translated
        // word, and the price goes into the description.
        QCOMPARE(buy->text(QAccessible::Name),
                 Velarin::tr("Buy") + QStringLiteral("  ") + Bidi::isolate("Tile 3"));
        QCOMPARE(buy->text(QAccessible::Description), QStringLiteral("3 Point"));
        QCOMPARE(buy->parent(), third);
        QVERIFY(third->rect().contains(buy->rect()));
        buy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Checked right after the action, so Press has to signal before it returns.
        QCOMPARE(bought.count(), 1);
        QCOMPARE(bought.at(0).at(0).toInt(), 103);
        // A tile has a Press action of its own, which opens it: child 4 is tile 5 with id 105.
        grid->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toInt(), 105);

        // The children follow the filter; the keyboard's current tile is the focused child.
        filter.setQuery(QStringLiteral("6"));
        // Children are asked for anew from here on, because a position now means another tile:
        // child 0 was "Tile 1" and is now "Tile 6".
        QCOMPARE(grid->childCount(), 1);
        QCOMPARE(grid->child(0)->text(QAccessible::Name), QStringLiteral("Tile 6"));
        QCOMPARE(grid->child(0)->childCount(), 1);
        view.setFocus();
        view.setCurrentIndex(filter.index(0, 0));
        // The window system may grant the focus later than setFocus() returns, so this waits
        // before the focused child is compared.
        QTRY_VERIFY(view.hasFocus());
        QCOMPARE(grid->focusChild(), grid->child(0));
        QVERIFY(grid->child(0)->state().focused);
    }

    void pictureRepaintsWhenItArrives()
    {
        FixtureServer server;
        // The route must exist before the view is shown, since painting the tiles is what asks for
        // the picture.
        server.route("/images/red.png", FixtureResponse::text(200, png(Qt::red), "image/png"));
        const QString url = server.url().resolved(QUrl("images/red.png")).toString();
        TileModel model;
        QList<TileModel::Entry> list = entries(3);
        // All three tiles share one address, which is what makes the count of requests below
        // telling.
        for (auto& e : list)
            e.picture = url;
        model.setEntries(list);
        TileGridView view(*m_pictures);
        view.setModel(&model);
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.tileDelegate()->pictureSettled(url));
        // One transfer for every tile showing the address.
        QCOMPARE(server.countPath("/images/red.png"), 1);
        const QRect cell = view.visualRect(model.index(1, 0));
        // Halfway across and 20 pixels down, which lies in the picture at the top of a catalogue
        // tile and clear of the caption.
        const QPoint inPicture = cell.topLeft() + QPoint(cell.width() / 2, 20);
        // The grab is repeated until the colour fits, because the repaint follows the picture's
        // arrival and may need another round of events.
        QTRY_COMPARE(view.viewport()->grab().toImage().pixelColor(inPicture), QColor(Qt::red));
    }

    // Each look draws the arrived picture over its own area (the catalogue's top band, the
    // lecture's leading two fifths) and its texts where a reader of the card's direction
    // looks for them; the catalogue's buy button stays on the card's right edge.
    void eachLookPaintsItsPartsInPlace_data()
    {
        QTest::addColumn<TileDelegate::Look>("look");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        // Crosses both directions with the three looks, giving six rows.
        for (const Qt::LayoutDirection d : {Qt::LeftToRight, Qt::RightToLeft}) {
            const char* side = d == Qt::RightToLeft ? "right to left" : "left to right";
            QTest::addRow("catalogue, %s", side) << TileDelegate::Look::Catalogue << d;
            QTest::addRow("lecture, %s", side) << TileDelegate::Look::Lecture << d;
            QTest::addRow("own purchase, %s", side) << TileDelegate::Look::Purchase << d;
        }
    }
    void eachLookPaintsItsPartsInPlace()
    {
        QFETCH(TileDelegate::Look, look);
        QFETCH(Qt::LayoutDirection, direction);
        const bool rtl = direction == Qt::RightToLeft;
        FixtureServer server;
        server.route("/images/green.png", FixtureResponse::text(200, png(Qt::green), "image/png"));
        const QString url = server.url().resolved(QUrl("images/green.png")).toString();
        TileModel model;
        // One entry serves all looks. The price is given for the catalogue look alone, the one
        // whose button is checked.
        model.setEntries(
            {{.id = 1,
              .caption = QStringLiteral("Tile"),
              .picture = url,
              .color = QColor(0x0E, 0x46, 0x90),
              .buyLabel =
                  look == TileDelegate::Look::Catalogue ? QStringLiteral("2 Point") : QString(),
              .description = QStringLiteral("30 Minutes"),
              .lines = {{.icon = QStringLiteral("user"), .text = QStringLiteral("A")}}}});
        // This rule answers 1 for any width, so the single tile fills the line and its sides are
        // easy to tell apart.
        TileGridView view(*m_pictures, [](int) { return 1; });
        view.tileDelegate()->setLook(look);
        view.setLayoutDirection(direction);
        view.setModel(&model);
        view.resize(420, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The own-purchase look shows the courses picture, never the row's.
        if (look != TileDelegate::Look::Purchase)
            QTRY_VERIFY(view.tileDelegate()->pictureSettled(url));
        const QRect cell = view.visualRect(model.index(0, 0));
        const QRectF card = TilePainter::cardIn(cell);
        const auto painted = [&view] { return view.viewport()->grab().toImage(); };
        // The same point of the card, mirrored.
        const auto mirrored = [&card](QPoint at) {
            // Reflects x about the card's middle: on a card from 6 to 414, x = 20 becomes 6 + 414
            // - 20 = 400.
            return QPoint(int(card.left() + card.right()) - at.x(), at.y());
        };
        const QColor green(Qt::green);

        switch (look) {
        case TileDelegate::Look::Catalogue: {
            const QRect picture = CataloguePainter::pictureRect(cell);
            QTRY_COMPARE(painted().pixelColor(picture.center() + QPoint(0, 10)), green);
            // The band under the picture where the caption stands, taken as wide as the picture so
            // that the two centres can be compared.
            const QRect caption(picture.left(), CataloguePainter::captionTop(cell, false),
                                picture.width(), cell.bottom() - picture.bottom() - 10);
            const QRect ink = whiteIn(painted(), caption);
            QVERIFY(!ink.isEmpty());
            // The caption is centred in both directions; 3 pixels are allowed for uneven glyph
            // margins.
            QVERIFY2(qAbs(ink.center().x() - picture.center().x()) <= 3,
                     qPrintable(QString::number(ink.center().x())));
            const QRect buy = CataloguePainter::buyRect(cell, QStringLiteral("2 Point"));
            QCOMPARE(buy.right(), cell.right() - TilePainter::kInset);
            // A point 3 pixels inside the button's left edge, beside its label, shows the button's
            // own white ground.
            QCOMPARE(painted().pixelColor(buy.left() + 3, buy.center().y()), QColor(Qt::white));
            break;
        }
        case TileDelegate::Look::Lecture: {
            const QRect picture = LecturePainter::pictureRect(card, rtl);
            // On a right-to-left card the picture lies in the right half, otherwise in the left.
            QCOMPARE(picture.center().x() > card.center().x(), rtl);
            const QPoint inPicture = picture.topLeft() + QPoint(3, 3);
            QTRY_COMPARE(painted().pixelColor(inPicture), green);
            // The same spot on the other side must not be green, or the picture would be covering
            // more than its own part of the card.
            QVERIFY(painted().pixelColor(mirrored(inPicture)) != green);
            const QRect texts = LecturePainter::textsRect(card, rtl);
            QVERIFY(!texts.intersects(picture));
            const QRect ink = whiteIn(painted(), texts);
            QVERIFY(!ink.isEmpty());
            // The text hugs the edge where its reader starts: the right one in a right-to-left
            // card, the left one otherwise.
            if (rtl)
                QVERIFY2(texts.right() - ink.right() <= 3,
                         qPrintable(QString::number(ink.right())));
            else
                QVERIFY2(ink.left() - texts.left() <= 3, qPrintable(QString::number(ink.left())));
            break;
        }
        case TileDelegate::Look::Purchase: {
            // The courses picture under the row's colour, no fetched picture; the line's icon
            // and text start on the reading side (looked for inside a focused card's ring).
            const QRect ink = whiteIn(painted(), card.toRect().adjusted(6, 6, -6, -6));
            QVERIFY(!ink.isEmpty());
            // The short line fills little of the card, so the middle of its ink lies in the half
            // where reading starts.
            QCOMPARE(ink.center().x() > card.center().x(), rtl);
            // The row does have the green picture's address, so green in the middle of the card
            // would mean that it had been used.
            QVERIFY(painted().pixelColor(card.center().toPoint()) != green);
            break;
        }
        }
    }

    void pullToRefreshOnTheView()
    {
        TileModel model;
        model.setEntries(entries(40));
        TileGridView view(*m_pictures);
        view.setModel(&model);
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PullToRefresh* pull = view.pullToRefresh();
        // Shortens the indicator so that waiting for the refresh to end takes little time.
        pull->setIndicatorDuration(50);
        QSignalSpy refreshes(pull, &PullToRefresh::refreshRequested);
        // Sends a wheel turn straight to the viewport. An angle of 120 is one notch; a positive
        // value turns up, towards the start of the list, and a negative one turns down.
        const auto wheel = [&](int dy) {
            const QPointF pos(10, 10);
            QWheelEvent event(pos, view.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, dy),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view.viewport(), &event);
        };
        // Down the long list first: turning back up scrolls, it does not refresh.
        wheel(-240);
        // Makes sure the list really moved, otherwise the turn upwards would already start at the
        // top.
        QVERIFY(view.verticalScrollBar()->value() > 0);
        wheel(120);
        QCOMPARE(refreshes.count(), 0);
        view.verticalScrollBar()->setValue(0);
        // Outlasts the pause that ends a wheel gesture, so the next notch starts a new one at the
        // top and is not counted with the scrolling before it.
        QTest::qWait(PullToRefresh::kGestureGapMs + 100);
        wheel(120);
        QCOMPARE(refreshes.count(), 1);
        // The first refresh has to be over before F5 asks for the second, so that the two do not
        // overlap.
        QTRY_VERIFY(!pull->isRefreshing());
        // Qt matches a window's shortcuts only while that window is active, so the key is sent
        // after activation is confirmed.
        view.activateWindow();
        QTRY_VERIFY(view.isActiveWindow());
        QTest::keyClick(&view, Qt::Key_F5);
        QCOMPARE(refreshes.count(), 2);
    }

private:
    // Declared before the cache, so the folder is removed after the cache object is gone.
    QTemporaryDir m_dir;
    std::unique_ptr<ImageCache> m_pictures;
};

QTEST_MAIN(TestWidgetsCardsGrid)
#include "tst_widgets_cards_grid.moc"
