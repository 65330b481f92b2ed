// The shared cards: the catalogue tiles' colour and buy-button rules, LaunchCard's schemes through
// the UrlLauncher seam, ShowText and AppTextInput. Built from a stand-in picture cache, session and
// launcher: no app context.
#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "core/bidi.h"
#include "core/session.h"
#include "core/url_launcher.h"
#include "pictures/image_cache.h"
#include "screens/courses/catalogue_list_screen.h"
#include "text_order.h"
#include "widgets/cards/launch_card.h"
#include "widgets/cards/lecture_painter.h"
#include "widgets/cards/tile_captions.h"
#include "widgets/cards/tile_delegate.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/cards/tile_model.h"
#include "widgets/controls/app_text_input.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/elided_label.h"
#include "widgets/controls/show_text.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

using namespace velarin;

namespace {

// Records what the app asked to open; opens nothing.
class RecordingLauncher : public UrlLauncher
{
public:
    // QUrl gives schemes in lower case, so the entries of refuse must be lower case too.
    bool canLaunch(const QUrl& url) const override { return !refuse.contains(url.scheme()); }
    // Reports success whatever the address; a test that needs a failure puts the scheme into
    // refuse, which canLaunch() consults.
    bool launch(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
    QStringList refuse;
};

// The tile at that index painted into a cell-sized picture, laid out in `direction`.
QImage paintTile(const TileDelegate& delegate, const QModelIndex& index, const QRect& cell,
                 Qt::LayoutDirection direction)
{
    // The picture has just the cell's size, so the cell must start at (0, 0) or the tile would be
    // painted partly outside it.
    QImage image(cell.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Transparent ones read as black, so whiteIn() does not
    // take unpainted ground for ink.
    image.fill(Qt::transparent);
    // The option's state keeps its default, so the tile is painted neither focused nor selected.
    QStyleOptionViewItem option;
    option.rect = cell;
    option.direction = direction;
    QPainter p(&image);
    delegate.paint(&p, option, index);
    return image;
}

// The bounds of the near-white pixels (text and marks on the card) inside `area`.
QRect whiteIn(const QImage& image, const QRect& area)
{
    // Uniting a null rectangle with another gives the other, so the first hit sets the bounds:
    // hits at (5, 2) and (9, 4) give the rectangle from (5, 2) to (9, 4). Without a hit it stays
    // null, which callers test with isEmpty().
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // The area must lie within the image: pixelColor() warns about a point outside it and
            // returns an invalid colour.
            const QColor c = image.pixelColor(x, y);
            // All three channels must pass 200, so the card blue used here, #0E4690 (14, 70, 144),
            // does not count, nor do faint edge pixels of smoothed text.
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

} // namespace

class TestWidgetsCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The folder lasts as long as the test object, while the cache object on top of it is
        // renewed for each row.
        QVERIFY(m_pictureDir.isValid());
        m_pictures = std::make_unique<ImageCache>(m_pictureDir.path() + QLatin1Char('/'));
        m_session = Session{};
        m_launcher = std::make_unique<RecordingLauncher>();
    }
    // Runs once the test function's own objects are gone, so views and cards built on the cache or
    // the launcher are destroyed before these two.
    void cleanup()
    {
        m_pictures.reset();
        m_launcher.reset();
    }

    // The rule these rows pin down: a "#" followed by exactly six hex digits, in either case, is
    // the colour, fully opaque; any other text gives the theme's brand colour.
    void cardColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("argb");
        QTest::newRow("upper case") << "#0E4690" << QRgb(0xFF0E4690);
        QTest::newRow("lower case") << "#ff8800" << QRgb(0xFFFF8800);
        QTest::newRow("black is opaque") << "#000000" << QRgb(0xFF000000);
        const QRgb brand = Theme::color(ColorRole::Brand).rgba();
        QTest::newRow("empty") << "" << brand;
        QTest::newRow("no hash") << "0E4690" << brand;
        QTest::newRow("five digits") << "#0E469" << brand;
        QTest::newRow("seven digits") << "#0E46901" << brand;
        // QColor would read eight digits as alpha plus colour, and it knows names such as "red" as
        // well, so handing the text straight to QColor would fail this row and the "name" row.
        QTest::newRow("eight digits, alpha") << "#800E4690" << brand;
        QTest::newRow("not hex") << "#GG4690" << brand;
        QTest::newRow("name") << "red" << brand;
        QTest::newRow("blank around") << " #0E4690" << brand;
    }
    void cardColour()
    {
        QFETCH(QString, text);
        QFETCH(QRgb, argb);
        const TileModel::Entry entry = catalogueEntry(
            1, {.title = QStringLiteral("Egypt"), .color = text}, m_session, QString());
        QCOMPARE(entry.color.rgba(), argb);
    }

    // The button shows when the tile asks for it, the session has a token and demo mode is off.
    // The first row meets all three conditions, and each of the others breaks exactly one.
    void buyButton_data()
    {
        QTest::addColumn<bool>("showBuy");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("shown");
        QTest::newRow("wanted, signed in") << true << "tok" << false << true;
        QTest::newRow("wanted, visitor") << true << "" << false << false;
        QTest::newRow("wanted, demo mode") << true << "tok" << true << false;
        QTest::newRow("not wanted") << false << "tok" << false << false;
    }
    void buyButton()
    {
        QFETCH(bool, showBuy);
        QFETCH(QString, token);
        QFETCH(bool, demo);
        QFETCH(bool, shown);
        // The session has to be filled in before catalogueEntry() is called, because that call is
        // where the button is decided.
        m_session.token = token;
        m_session.isDemo = demo;
        TileModel model;
        model.setEntries({catalogueEntry(7,
                                         {.title = QStringLiteral("Anatomy"),
                                          .color = QStringLiteral("#0E4690"),
                                          .showBuy = showBuy,
                                          .buyLabel = QStringLiteral("150 Point")},
                                         m_session, QString())});
        QWidget window;
        // Tests the button against a mirrored layout: its place must not follow the reading
        // direction.
        window.setLayoutDirection(Qt::RightToLeft); // the button stays on the physical right
        // The window owns the grid and is declared after the model, so the grid is destroyed
        // before the model it shows.
        auto* grid = new TileGridView(*m_pictures, {}, &window);
        grid->setModel(&model);
        grid->setGeometry(0, 0, 480, 400);
        window.resize(480, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy bought(grid, &TileGridView::buyPressed);
        QSignalSpy tapped(grid, &TileGridView::tileOpened);
        QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(grid)->child(0);
        QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("Anatomy"));
        QCOMPARE(tile->childCount(), shown ? 1 : 0);
        const QRect cell = grid->visualRect(model.index(0, 0));
        // buyRect() gets nothing but the cell and the label, so an empty result in the rows
        // without a button means that catalogueEntry() already left the label out of the entry.
        const QRect buy = TileDelegate::buyRect(cell, model.entry(0).buyLabel);
        QCOMPARE(!buy.isEmpty(), shown);
        if (!shown)
            return;
        QCOMPARE(model.entry(0).buyLabel, QStringLiteral("150 Point"));
        QVERIFY(tile->child(0)->text(QAccessible::Name).contains(QStringLiteral("Anatomy")));
        // A fixed gap of 4 pixels: in a cell whose right() is 239 the button ends at 235.
        QCOMPARE(buy.right(), cell.right() - 4);
        // Item views take mouse input on their viewport, and visualRect(), from which the button's
        // place is derived, uses the viewport's coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, buy.center());
        QCOMPARE(bought.count(), 1);
        // A click on the button must not open the tile beneath it as well.
        QCOMPARE(tapped.count(), 0);
        // Reachable from the keyboard: Enter opens the tile, Ctrl+Enter buys.
        grid->setFocus(Qt::TabFocusReason);
        // The spies keep counting from the click above: Enter takes tapped from 0 to 1, and
        // Ctrl+Enter takes bought from 1 to 2.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(tapped.count(), 1);
        QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(bought.count(), 2);
    }

    // A tile without a picture address of its own gets the placeholder, and one with an address
    // keeps it. The compact flag is carried over to the entry and is off unless asked for.
    void cardPictureAndDivider()
    {
        const QString placeholder = QStringLiteral("http://127.0.0.1:1/images/placeholder.jpg");
        const TileModel::Entry level = catalogueEntry(1,
                                                      {.title = QStringLiteral("First year"),
                                                       .color = QStringLiteral("#112233"),
                                                       .compact = true},
                                                      m_session, placeholder);
        QVERIFY(level.compact);
        QCOMPARE(level.picture, placeholder);
        const TileModel::Entry course =
            catalogueEntry(2,
                           {.title = QStringLiteral("Physiology"),
                            .imageUrl = QStringLiteral("http://127.0.0.1:1/images/c.jpg")},
                           m_session, placeholder);
        QVERIFY(!course.compact);
        QCOMPARE(course.picture, QStringLiteral("http://127.0.0.1:1/images/c.jpg"));
    }

    // A card's texts read in their own direction and sit on the reading side: a Latin
    // subtitle keeps "30" before "Minutes" in Arabic, an Arabic lecture name starting with a
    // number keeps the number at its right end in English, and a translated word before an
    // isolated name stays first in the interface language.
    void cardTextsReadInTheirOwnDirection_data()
    {
        // In each row, `left` has to be drawn to the left of `right` within `text`, and `side` is
        // the edge the text keeps to when the card is laid out in `direction`.
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("subtitle"); // else the title
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<Qt::AlignmentFlag>("side");
        const QString lecture = QStringLiteral("1. مقدمة");
        QTest::newRow("arabic layout, latin subtitle") << Qt::RightToLeft << true << "30 Minutes"
                                                       << "30"
                                                       << "Minutes" << Qt::AlignRight;
        QTest::newRow("english layout, latin subtitle") << Qt::LeftToRight << true << "30 Minutes"
                                                        << "30"
                                                        << "Minutes" << Qt::AlignLeft;
        QTest::newRow("arabic layout, arabic subtitle")
            << Qt::RightToLeft << true << QStringLiteral("30 دقيقة") << QStringLiteral("دقيقة")
            << "30" << Qt::AlignRight;
        QTest::newRow("english layout, arabic name")
            << Qt::LeftToRight << false << lecture << QStringLiteral("مقدمة") << "1."
            << Qt::AlignLeft;
        QTest::newRow("arabic layout, latin name") << Qt::RightToLeft << false << "Anatomy 2"
                                                   << "Anatomy"
                                                   << "2" << Qt::AlignRight;
        // This row and the next use the same text and together fix its whole order from left to
        // right: "Buy", the Arabic word, then "1.". The isolate keeps the name's own order from
        // mixing with that of the English word before it.
        QTest::newRow("english word, arabic name")
            << Qt::LeftToRight << false << "Buy  " + Bidi::isolate(lecture) << "Buy"
            << QStringLiteral("مقدمة") << Qt::AlignLeft;
        QTest::newRow("english word, arabic name's own order")
            << Qt::LeftToRight << false << "Buy  " + Bidi::isolate(lecture)
            << QStringLiteral("مقدمة") << "1." << Qt::AlignLeft;
        // The mirror case: the Arabic word comes first, so it stands at the right, and the Latin
        // name follows to its left.
        QTest::newRow("arabic word, latin name")
            << Qt::RightToLeft << false << QStringLiteral("شراء  ") + Bidi::isolate("2 Anatomy")
            << "Anatomy" << QStringLiteral("شراء") << Qt::AlignRight;
    }

    void cardTextsReadInTheirOwnDirection()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, subtitle);
        QFETCH(QString, text);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(Qt::AlignmentFlag, side);
        TileModel model;
        // The text under test fills one slot, and the other gets a short filler.
        model.setEntries({{
            .id = 1,
            .caption = subtitle ? QStringLiteral("Lecture") : text,
            .description = subtitle ? text : QStringLiteral("30"),
        }});
        TileDelegate delegate(*m_pictures);
        delegate.setLook(TileDelegate::Look::Lecture);
        const QRect cell(0, 0, 420, 120);
        const QRectF card = TilePainter::cardIn(cell);

        // Laid out in its own direction, whatever the card's.
        const QFont font = subtitle ? TextStyles::detail().font : TextStyles::emphasis().font;
        TileCaptions captions;
        // A subtitle is laid out with a limit of one line and a title with two, each in the font
        // picked for it above.
        const QList<QStaticText>& lines = captions.lines(text, font, 400, subtitle ? 1 : 2);
        QVERIFY(!lines.isEmpty());
        // The order is worked out with the direction the laid-out line itself carries, not with
        // the card's, since the two differ in several rows.
        QVERIFY(TextOrder::drawnLeftOf(lines.first().text(), left, right,
                                       lines.first().textOption().textDirection(), font));

        // Painted the same whatever the application's direction.
        const Qt::LayoutDirection app = QGuiApplication::layoutDirection();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        const QImage rtl = paintTile(delegate, model.index(0), cell, direction);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        const QImage ltr = paintTile(delegate, model.index(0), cell, direction);
        QGuiApplication::setLayoutDirection(app);
        QCOMPARE(rtl, ltr);

        // The texts sit on the card's reading side, also after a switch of language; the
        // thumbnail's play mark on the other.
        for (const Qt::LayoutDirection shown :
             {direction, direction == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft}) {
            const bool flipped = shown != direction;
            // Turning the card over swaps the expected edge: "30 Minutes" keeps to the right on an
            // Arabic card and to the left once the same card is shown in English.
            const Qt::AlignmentFlag expected =
                flipped ? (side == Qt::AlignRight ? Qt::AlignLeft : Qt::AlignRight) : side;
            const bool rtlCard = shown == Qt::RightToLeft;
            // The same delegate paints both directions, so a layout kept from the earlier painting
            // and wrongly reused would show here.
            const QImage painted = paintTile(delegate, model.index(0), cell, shown);
            const QRect texts = LecturePainter::textsRect(card, rtlCard);
            const QRect ink = whiteIn(painted, texts);
            QVERIFY(!ink.isEmpty());
            // The 3 pixels of tolerance allow for the blank margin that glyphs have beside their
            // ink.
            if (expected == Qt::AlignRight)
                QVERIFY2(texts.right() - ink.right() <= 3,
                         qPrintable(QString::number(ink.right())));
            else
                QVERIFY2(ink.left() - texts.left() <= 3, qPrintable(QString::number(ink.left())));
            // The entry has no picture, so the white found in the thumbnail's area is the mark
            // drawn there and not part of a photo.
            QVERIFY(!whiteIn(painted, LecturePainter::pictureRect(card, rtlCard)).isEmpty());
            // The thumbnail leads: it lies to the right of the texts on a right-to-left card and
            // to their left otherwise.
            QCOMPARE(rtlCard, LecturePainter::pictureRect(card, rtlCard).left() > texts.left());
        }
    }

    // Web, mail, telephone, tg and whatsapp addresses may open. The others must be turned down by
    // the card itself, because the launcher refuses nothing except in the last row.
    void launchCardSchemes_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.org/quiz/1" << true;
        QTest::newRow("http") << "http://example.org/quiz" << true;
        QTest::newRow("mailto") << "mailto:office@example.org" << true;
        QTest::newRow("tel") << "tel:+201234567890" << true;
        QTest::newRow("tg") << "tg://resolve?domain=velarin" << true;
        QTest::newRow("whatsapp") << "whatsapp://send?phone=201234567890" << true;
        // QUrl turns the scheme into lower case, so a scheme in capitals has to pass like the
        // plain one.
        QTest::newRow("upper-case scheme") << "HTTPS://example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://example.org/x" << false;
        QTest::newRow("local handler") << "ms-settings:network" << false;
        QTest::newRow("no scheme") << "www.example.org" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("launcher cannot") << "tg://cannot" << false;
    }
    void launchCardSchemes()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        m_launcher->refuse = {QStringLiteral("tg")};
        // Just the last row keeps the refusal, so the same scheme opens in the "tg" row and fails
        // there. The tag is wrapped in a QByteArray to compare the text; two plain char pointers
        // would be compared by address.
        if (QTest::currentDataTag() != QByteArray("launcher cannot"))
            m_launcher->refuse.clear();
        LaunchCard card(*m_launcher, QStringLiteral("Quiz"), url, QStringLiteral("circle-question"),
                        ColorRole::BrandText);
        QSignalSpy launched(&card, &LaunchCard::launched);
        // Must be registered before the click that causes the warning. It also makes the warning a
        // requirement, as QTest fails a test whose announced message never arrives.
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Could not launch")));
        card.click();
        // The signal comes after a failure too; its argument carries the outcome.
        QCOMPARE(launched.count(), 1);
        QCOMPARE(launched.at(0).at(0).toBool(), opens);
        QCOMPARE(m_launcher->opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(m_launcher->opened.at(0), QUrl(url));
    }

    void launchCardWithoutUrlTakesNoSpace()
    {
        QWidget page;
        auto* card = new LaunchCard(*m_launcher, QStringLiteral("Youtube"), std::nullopt,
                                    QStringLiteral("youtube"), ColorRole::MarkYoutube, &page);
        // A missing title does not hide a card that has an address, and the card still needs some
        // name for a screen reader.
        auto* untitled =
            new LaunchCard(*m_launcher, {}, QStringLiteral("https://example.org/q"),
                           QStringLiteral("circle-question"), ColorRole::BrandText, &page);
        // A child counts as invisible until its parent is shown, so the checks below mean
        // something only after this.
        page.show();
        QVERIFY(!card->isVisible());
        QVERIFY(untitled->isVisible());
        QVERIFY(!untitled->accessibleName().isEmpty());
    }

    // With both texts empty the label hides. With just the second one given, the space that
    // separates the two stays in front of it, hence " Histology". Plain text format makes any
    // markup in a name appear as typed instead of being interpreted.
    void showText()
    {
        QWidget page;
        auto* empty = new ShowText({}, {}, TextStyles::detail(), &page);
        auto* named = new ShowText({}, QStringLiteral("Histology"), TextStyles::detail(), &page);
        page.show();
        QVERIFY(!empty->isVisible());
        QVERIFY(named->isVisible());
        QCOMPARE(named->text(), QStringLiteral(" Histology"));
        QCOMPARE(named->textFormat(), Qt::PlainText);
    }

    void textInputError()
    {
        QWidget page;
        // Right to left on purpose: the error label must stay at the left edge even here.
        page.setLayoutDirection(Qt::RightToLeft);
        QString changed, submitted;
        auto* input = new AppTextInput({.hint = QStringLiteral("Code"),
                                        .keyboard = AppTextInput::Keyboard::Number,
                                        .onChanged = [&](const QString& t) { changed = t; },
                                        .onSubmitted = [&](const QString& t) { submitted = t; }},
                                       &page);
        // The page has no layout, so both sizes are set by hand. The geometry checks below rely on
        // the height of 60.
        input->resize(300, 60);
        page.resize(300, 60);
        page.show();
        QVERIFY(!input->errorLabel()->isVisible());
        QCOMPARE(input->lineEdit()->accessibleName(), QStringLiteral("Code"));
        QTest::keyClicks(input->lineEdit(), QStringLiteral("12"));
        // The callback gets the whole text, not the key just typed, so after "1" and "2" the last
        // value is "12".
        QCOMPARE(changed, QStringLiteral("12"));
        QTest::keyClick(input->lineEdit(), Qt::Key_Return);
        QCOMPARE(submitted, QStringLiteral("12"));

        input->setErrorText(QStringLiteral("It mustn't be empty"));
        QVERIFY(input->errorLabel()->isVisible());
        QCOMPARE(input->errorText(), QStringLiteral("It mustn't be empty"));
        QCOMPARE(input->errorLabel()->geometry().left(), 8); // bottom-left, also right to left
        // The label reaches the input's lower edge to within a pixel: with a height of 60, its
        // bottom() is at least 58.
        QVERIFY(input->errorLabel()->geometry().bottom() >= input->height() - 2);
        // An empty text is how the error is taken back, and it hides the label again.
        input->setErrorText({});
        QVERIFY(!input->errorLabel()->isVisible());

        AppTextInput password({.hint = QStringLiteral("Password"), .obscureText = true});
        QCOMPARE(password.lineEdit()->echoMode(), QLineEdit::Password);
    }

private:
    // Declared before the cache so that it is destroyed after it, which keeps the folder in place
    // for as long as the cache exists.
    QTemporaryDir m_pictureDir;
    std::unique_ptr<ImageCache> m_pictures;
    Session m_session;
    std::unique_ptr<RecordingLauncher> m_launcher;
};

QTEST_MAIN(TestWidgetsCards)
#include "tst_widgets_cards.moc"
