// The generic components: snack bar queue and notices over a form, grid column rule, navigator,
// dialogs, refresh gestures, carousel, bottom navigation, app bar and keyboard focus.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/app_context.h"
#include "widgets/cards/aligned_grid.h"
#include "widgets/cards/carousel.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/elided_label.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/bottom_navigation.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/colors.h"
#include "widgets/style/focus_ring.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

using namespace velarin;

// QTest::addColumn and QFETCH carry values as metatypes, so ColorRole needs this to serve as a
// test data column. The macro has to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(ColorRole)

namespace {

class NamedPage : public Page
{
public:
    // The flag is written from the destructor, so it has to outlive the page. Null means nobody is
    // watching.
    explicit NamedPage(const QString& name, bool* destroyed = nullptr) : m_destroyed(destroyed)
    {
        setObjectName(name);
        setAppBar(new AppBar(name))->showBackButton();
    }
    ~NamedPage() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    // True means the page has dealt with Back itself, so the navigator leaves it on top; false
    // lets the navigator pop it.
    bool handleBack() override { return keepOnBack; }
    bool keepOnBack = false;

private:
    bool* m_destroyed;
};

// Names run from the root up to the showing page, so index 0 is the root and the last entry
// matches nav.top().
QStringList stackNames(const Navigator& nav)
{
    QStringList names;
    for (int i = 0; i < nav.depth(); ++i)
        names << nav.pageAt(i)->objectName();
    return names;
}

// Sends one wheel step straight to the target. A positive dy turns towards the top of the content,
// and 120 is one notch of an ordinary wheel. The event has no pixel delta and no scroll phase, so
// the receiver can tell one gesture from the next only by the time between steps. sendEvent()
// returns after delivery, so callers can check some effects at once.
void wheel(QWidget* target, int dy)
{
    const QPointF pos(10, 10);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Two text buttons, one above the other, in the window, which is shown.
std::pair<QAbstractButton*, QAbstractButton*> twoButtons(QWidget& window)
{
    // The buttons are children of the window and are destroyed with it. Tab order follows creation
    // order, which is why Tab leads from the first to the second in the focus tests. Both are made
    // before show(), because a child added to a visible window stays hidden until shown itself.
    auto* a = Buttons::text(QStringLiteral("A"), TextStyles::body(), &window);
    auto* b = Buttons::text(QStringLiteral("B"), TextStyles::body(), &window);
    a->move(10, 10);
    b->move(10, 60);
    window.resize(200, 120);
    window.show();
    return {a, b};
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies rows for the slot of the same
// name. init() and cleanup() run around every test and every row, so each gets a fresh AppContext.
// Theme, text scale and tooltip belong to the whole process, so a test that changes one of them
// has to put it back.
class TestWidgetsComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Theme::registerFonts();
        Theme::apply(*qApp);
    }
    // Widgets in a test body are destroyed when the body returns, before cleanup() resets the
    // context, so a carousel can go on using m_context->numbers() for its whole life.
    void init() { m_context = std::make_unique<AppContext>(); }
    void cleanup() { m_context.reset(); }

    void snackBarsShowOnceInTurn()
    {
        QWidget window;
        window.resize(500, 400);
        auto* child = new QWidget(&window);
        window.show();
        // The first notice is asked for through a child and the second through the window, yet
        // both are looked up by the window: the queue belongs to the top-level window, whichever
        // widget asks.
        SnackBar::show(child, QStringLiteral("first"), std::chrono::milliseconds(150));
        SnackBar::show(&window, QStringLiteral("second"), std::chrono::milliseconds(150));
        QVERIFY(SnackBar::current(&window));
        QCOMPARE(SnackBar::current(&window)->text(), QStringLiteral("first"));
        // pending() counts only the notices still waiting: of the two asked for, one is showing
        // and one waits.
        QCOMPARE(SnackBar::pending(&window), 1);
        QCOMPARE(window.findChildren<SnackBar*>().size(), 1); // one at a time
        // current() may be null for a moment between two notices, and QTRY_COMPARE evaluates this
        // expression repeatedly, so null is turned into an empty string instead of being
        // dereferenced.
        QTRY_COMPARE(SnackBar::current(&window) ? SnackBar::current(&window)->text() : QString(),
                     QStringLiteral("second"));
        QCOMPARE(SnackBar::pending(&window), 0);
        SnackBar* second = SnackBar::current(&window);
        // Geometry is in the window's coordinates: with a height of 400 the bar has to start below
        // 200 and end above the bottom edge.
        QVERIFY(second->geometry().bottom() < window.height());
        QVERIFY(second->geometry().top() > window.height() / 2);
        QTRY_VERIFY(!SnackBar::current(&window));
        // The wait is twice the 150 ms each notice was given, long enough for a repeated one to
        // turn up.
        QTest::qWait(300); // and never again
        QVERIFY(!SnackBar::current(&window));
    }

    void snackBarClickDismisses()
    {
        QWidget window;
        window.resize(400, 300);
        window.show();
        SnackBar::show(&window, QStringLiteral("note"));
        QTest::mouseClick(SnackBar::current(&window), Qt::LeftButton);
        QTRY_VERIFY(!SnackBar::current(&window));
    }

    // A form's own notice: at the top of the form, titled, the newest in place of the one
    // showing, apart from the window's queue and gone with the form.
    void snackBarOverAWidget()
    {
        QWidget window;
        window.resize(500, 400);
        auto* form = new QWidget(&window);
        form->setGeometry(0, 100, 500, 300);
        window.show();
        // The window's notice is already showing when the form's arrives. If both shared one
        // queue, the form's would have to wait and pending() would be 1 rather than 0.
        SnackBar::show(&window, QStringLiteral("window note"));
        SnackBar::showOver(form, QStringLiteral("wrong password"),
                           {.title = QStringLiteral("Error"), .tone = SnackBar::Tone::Failure});
        SnackBar* first = SnackBar::currentOver(form);
        QVERIFY(first);
        QCOMPARE(first->title(), QStringLiteral("Error"));
        QCOMPARE(first->accessibleName(), QStringLiteral("Error"));
        QCOMPARE(first->accessibleDescription(), QStringLiteral("wrong password"));
        QCOMPARE(first->parentWidget(), form);
        // The notice is a child of the form, so its geometry counts from the form's top edge: it
        // has to start within the first 150 of 300 pixels.
        QVERIFY(first->geometry().top() < form->height() / 2);
        QCOMPARE(SnackBar::current(&window)->text(), QStringLiteral("window note"));
        QCOMPARE(SnackBar::pending(&window), 0);

        SnackBar::showOver(form, QStringLiteral("check your mail"),
                           {.title = QStringLiteral("Success"), .tone = SnackBar::Tone::Success});
        QVERIFY(SnackBar::currentOver(form));
        QCOMPARE(SnackBar::currentOver(form)->text(), QStringLiteral("check your mail"));
        // The replaced notice is still read here, right after showOver(), so replacing has to hide
        // it at once and may destroy it only later.
        QVERIFY(first->isHidden());
        QCOMPARE(SnackBar::current(&window)->text(), QStringLiteral("window note"));

        // The form's notice is its child and is destroyed along with it. The window's notice has
        // another parent and has to survive.
        delete form;
        QCOMPARE(SnackBar::current(&window)->text(), QStringLiteral("window note"));
    }

    // The rows sit on both sides of each limit: 600 still belongs to the narrow band and 601
    // starts the middle one, while 999 is the last middle width and 1000 starts the wide one. In
    // every row the list has one column fewer than the grid.
    void columnRule_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("list");
        QTest::newRow("400") << 400 << 2 << 1;
        QTest::newRow("600") << 600 << 2 << 1;
        QTest::newRow("601") << 601 << 3 << 2;
        QTest::newRow("999") << 999 << 3 << 2;
        QTest::newRow("1000") << 1000 << 4 << 3;
        QTest::newRow("1600") << 1600 << 4 << 3;
    }
    void columnRule()
    {
        QFETCH(int, width);
        QFETCH(int, grid);
        QFETCH(int, list);
        QCOMPARE(Theme::gridColumns(width), grid);
        QCOMPARE(Theme::listColumns(width), list);

        // The grid follows its window's width, not its own.
        QWidget window;
        // The window starts in the middle band and gets the tested width only after it is shown,
        // so the grid has to react to a resize. The grid itself stays 300 wide: at a window width
        // of 1600 it still has to go to 4 columns.
        window.resize(800, 500);
        auto* tiles = new AlignedGrid({}, &window);
        tiles->setGeometry(0, 0, 300, 300);
        // Seven tiles are more than the widest row holds, so tile(grid) exists for every data row;
        // with 4 columns it is tile 4, the first of the second row.
        tiles->setTiles(7, [](int i) { return new QLabel(QString::number(i)); });
        window.show();
        window.resize(width, 500);
        QTRY_COMPARE(tiles->columns(), grid);
        auto* first = tiles->tile(0);
        // Tile number "grid" is the first to wrap and "grid - 1" the last of the top row, so the
        // two checks together pin the row length. They retry because a resize may be laid out
        // later.
        auto* wrapped = tiles->tile(grid);
        QTRY_VERIFY(wrapped->y() > first->y());
        QTRY_COMPARE(tiles->tile(grid - 1)->y(), first->y());
    }

    // The grid places tiles itself: columns from the leading side, each row as tall as its
    // tallest tile, and rows below move when a tile grows.
    void gridPlacesRows()
    {
        QWidget window;
        window.resize(800, 600); // 3 columns
        window.setLayoutDirection(Qt::RightToLeft);
        auto* grid = new AlignedGrid({}, &window);
        grid->setTiles(5, [](int i) {
            auto* label = new QLabel(QString::number(i));
            // Tile 1 sets the height of the first row: tiles 0 to 2 share a row 90 tall, and tiles
            // 3 and 4 one of 40.
            label->setMinimumHeight(i == 1 ? 90 : 40);
            return label;
        });
        grid->setGeometry(0, 0, 600, 400);
        window.show();
        QTRY_COMPARE(grid->columns(), 3);
        QWidget* first = grid->tile(0);
        // 600 over 3 columns gives 200 each, and reading from the right puts the first column at x
        // = 400. The tile needs only 40 but is stretched to its row's 90.
        QCOMPARE(first->geometry(), QRect(400, 0, 200, 90)); // leading (right) column
        QCOMPARE(grid->tile(2)->x(), 0);
        QCOMPARE(grid->tile(3)->geometry(), QRect(400, 90, 200, 40));
        // The row heights add up without gaps: 90 + 40 = 130.
        QCOMPARE(grid->sizeHint().height(), 130);
        // The first row grows to 120, so the second starts at y = 120 and the total becomes 160.
        // The grid learns of a tile's new minimum through a layout request handled in the event
        // loop, hence the retry.
        grid->tile(1)->setMinimumHeight(120);
        QTRY_COMPARE(grid->tile(3)->y(), 120);
        QCOMPARE(grid->sizeHint().height(), 160);
    }

    void gridBuildsLongListsInBatches()
    {
        AlignedGrid grid;
        // The spy has to be connected before setTiles(), or a signal sent from within that call
        // would be missed.
        QSignalSpy done(&grid, &AlignedGrid::allBuilt);
        grid.setTiles(100, [](int i) {
            auto* b = Buttons::text(QStringLiteral("Tile %1").arg(i), TextStyles::body());
            return b;
        });
        // The event loop has not run since setTiles(), so only the batch built inside the call is
        // there. The rest are built while done.wait() lets events through.
        QCOMPARE(grid.builtCount(), AlignedGrid::kFirstBatch);
        QVERIFY(done.wait(2000));
        QCOMPARE(grid.builtCount(), 100);
        // The last tile carries its own number, which shows that later batches go on counting
        // where the previous one stopped.
        QCOMPARE(qobject_cast<QAbstractButton*>(grid.tile(99))->text(), QStringLiteral("Tile 99"));
    }

    void navigatorStack()
    {
        Navigator nav;
        bool rootGone = false, secondGone = false;
        nav.push(new NamedPage(QStringLiteral("root"), &rootGone));
        nav.push(new NamedPage(QStringLiteral("second"), &secondGone));
        nav.push(new NamedPage(QStringLiteral("third")));
        QCOMPARE(stackNames(nav), QStringList({"root", "second", "third"}));
        QCOMPARE(nav.currentWidget(), nav.top());

        QVERIFY(nav.pop());
        QCOMPARE(stackNames(nav), QStringList({"root", "second"}));
        QCOMPARE(nav.top()->objectName(), QStringLiteral("second"));

        // Only the top page is swapped: the root stays beneath, and "second" is destroyed by the
        // navigator, which owns its pages. Destruction may come after the call returns, so the
        // flag is polled.
        nav.replaceTop(new NamedPage(QStringLiteral("other")));
        QCOMPARE(stackNames(nav), QStringList({"root", "other"}));
        QTRY_VERIFY(secondGone);

        // Drops the whole stack, the root included, and makes the new page the root.
        nav.replaceAll(new NamedPage(QStringLiteral("home")));
        QCOMPARE(stackNames(nav), QStringList({"home"}));
        QTRY_VERIFY(rootGone);
        QVERIFY(!nav.pop()); // the root stays
        QCOMPARE(nav.depth(), 1);
    }

    void navigatorBackKeys()
    {
        QWidget window;
        auto* nav = new Navigator(&window);
        window.resize(400, 300);
        nav->resize(400, 300);
        m_context->rootNavigator = nav;
        nav->push(new NamedPage(QStringLiteral("root")));
        window.show();
        // Shortcuts match only in an active window, so the keys have to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        nav->push(new NamedPage(QStringLiteral("a")));
        nav->push(new NamedPage(QStringLiteral("b")));
        nav->push(new NamedPage(QStringLiteral("c")));

        // Each way back takes exactly one page off: Escape removes "c", Alt+Left "b" and the bar's
        // arrow "a". The next Escape finds only the root and changes nothing.
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(stackNames(*nav), QStringList({"root", "a", "b"}));
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(stackNames(*nav), QStringList({"root", "a"}));
        // The bar's arrow.
        QTest::mouseClick(nav->top()->appBar()->backButton(), Qt::LeftButton);
        QCOMPARE(stackNames(*nav), QStringList({"root"}));
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(stackNames(*nav), QStringList({"root"}));
        // A page may keep Back for itself.
        auto* keeper = new NamedPage(QStringLiteral("keeper"));
        keeper->keepOnBack = true;
        nav->push(keeper);
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(nav->top(), keeper);
        // Reads the navigator back through the global accessor, which has to give the context that
        // init() created.
        QCOMPARE(AppContext::current()->rootNavigator.data(), nav);
    }

    void backArrowFollowsReadingDirection()
    {
        AppBar bar(QStringLiteral("Levels"));
        auto* back = bar.showBackButton();
        QCOMPARE(back->accessibleName(), QStringLiteral("Back"));
        // The button records the name of the icon it shows in this property, so the arrow can be
        // checked without comparing pixels.
        QCOMPARE(back->property("velarinIcon").toString(), QStringLiteral("arrow-left"));
        // The icon has to switch as soon as the direction changes, even though the bar is not
        // shown yet. The button's position is settled only by layout, so that is checked after
        // show().
        bar.setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(back->property("velarinIcon").toString(), QStringLiteral("arrow-right"));
        bar.show();
        QTRY_VERIFY(back->mapTo(&bar, QPoint()).x() > bar.width() / 2); // the right in Arabic
    }

    void plainDialogEscClosesWithoutAction()
    {
        QWidget window;
        window.show();
        int ok = 0, cancel = 0;
        // open() returns while the dialog is still showing. The callbacks hold the local counters
        // by reference, so the dialog has to be gone before this test returns, and the guard
        // checks that.
        auto* dialog = PlainDialog::open(
            &window, QStringLiteral("Logout"), QStringLiteral("Do you want to log out?"),
            {{QStringLiteral("Cancel"), [&] { ++cancel; }}, {QStringLiteral("Ok"), [&] { ++ok; }}});
        QPointer<PlainDialog> guard(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Logout"));
        QCOMPARE(dialog->buttons().size(), 2);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The dialog deletes itself after closing, which empties the QPointer; the raw pointer
        // must not be used after this.
        QTRY_VERIFY(!guard);
        // The sum is zero only if neither callback ran: Escape does not count as Cancel.
        QCOMPARE(ok + cancel, 0);

        auto* again = PlainDialog::open(
            &window, QStringLiteral("Logout"), {},
            {{QStringLiteral("Cancel"), [&] { ++cancel; }}, {QStringLiteral("Ok"), [&] { ++ok; }}});
        guard = again;
        QVERIFY(QTest::qWaitForWindowExposed(again));
        // Buttons keep the order they were given in, so index 1 is Ok. Pressing it has to run its
        // callback once and close the dialog as well.
        QTest::keyClick(again->buttons().at(1), Qt::Key_Return); // Enter presses
        QTRY_VERIFY(!guard);
        QCOMPARE(ok, 1);
        QCOMPARE(cancel, 0);
    }

    void animatedDialogEscCloses()
    {
        QWidget window;
        window.show();
        int pressed = 0;
        auto* dialog =
            AnimatedDialog::open(&window, AnimatedDialog::Type::Warning, QStringLiteral("Warning"),
                                 QStringLiteral("You have to login first"),
                                 {{QStringLiteral("Ok"), [&] { ++pressed; }}});
        QPointer<AnimatedDialog> guard(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Either kind of modality will do, to the window or to the whole application.
        QVERIFY(dialog->isModal() || dialog->windowModality() != Qt::NonModal);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!guard);
        QCOMPARE(pressed, 0);
    }

    void refreshOncePerWheelGesture()
    {
        RefreshArea area;
        // The indicator has to be short. The 12 steps below take at least 240 ms, so it runs out
        // in mid gesture and only the gesture rule, not a refresh still in progress, can hold the
        // count at one.
        area.setIndicatorDuration(50);
        area.setContent(new QLabel(QStringLiteral("short content")));
        area.resize(300, 300);
        area.show();
        QSignalSpy refreshes(&area, &RefreshArea::refreshRequested);
        // One gesture: many small steps past the top, inertia included.
        for (int i = 0; i < 12; ++i) {
            wheel(area.viewport(), 40);
            QTest::qWait(20);
        }
        QCOMPARE(refreshes.count(), 1);
        // A new gesture after a pause refreshes again.
        QTest::qWait(RefreshArea::kGestureGapMs + 100);
        // After the pause a single notch is enough to ask for a refresh.
        wheel(area.viewport(), 120);
        QCOMPARE(refreshes.count(), 2);
        // Turned off while a spinner replaces the content.
        QTest::qWait(RefreshArea::kGestureGapMs + 100);
        // The pause comes first so that a new gesture would be allowed; what stops the refresh is
        // then the switch alone. refresh() reports false when it did not start one.
        area.setRefreshEnabled(false);
        wheel(area.viewport(), 240);
        QVERIFY(!area.refresh());
        QCOMPARE(refreshes.count(), 2);
    }

    void wheelInsideLongContentScrollsFirst()
    {
        RefreshArea area;
        auto* tall = new QLabel(QStringLiteral("tall"));
        tall->setMinimumHeight(2000);
        area.setContent(tall);
        area.resize(300, 300);
        area.show();
        // A scroll bar clamps its value to its range, and the range comes from the laid-out
        // content, so this waits until the area is shown. With content 2000 tall in a view of
        // about 300, 500 leaves room to scroll up.
        area.verticalScrollBar()->setValue(500);
        QSignalSpy refreshes(&area, &RefreshArea::refreshRequested);
        wheel(area.viewport(), 120);
        QCOMPARE(refreshes.count(), 0);
        QVERIFY(area.verticalScrollBar()->value() < 500);
    }

    void refreshKeysOnlyOnTheShowingPage()
    {
        QWidget window;
        auto* nav = new Navigator(&window);
        nav->resize(400, 300);
        window.resize(400, 300);
        auto* below = new NamedPage(QStringLiteral("below"));
        auto* belowArea = new RefreshArea;
        below->setBody(belowArea);
        auto* above = new NamedPage(QStringLiteral("above"));
        auto* aboveArea = new RefreshArea;
        above->setBody(aboveArea);
        nav->push(below);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The lower page stays alive in the stack with a refresh area of its own, which has to
        // ignore the keys while it is covered.
        nav->push(above);
        QSignalSpy belowSpy(belowArea, &RefreshArea::refreshRequested);
        QSignalSpy aboveSpy(aboveArea, &RefreshArea::refreshRequested);
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(aboveSpy.count(), 1);
        QCOMPARE(belowSpy.count(), 0);
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier); // indicator still showing
        QCOMPARE(aboveSpy.count(), 1);
        // No indicator duration is set here, so the default one has to end within two seconds.
        // After that the same key works again.
        QTRY_VERIFY_WITH_TIMEOUT(!aboveArea->isRefreshing(), 2000);
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(aboveSpy.count(), 2);
    }

    // A long Arabic name that fits at the standard text size is cut at a larger one: hovering
    // then shows it whole, and a screen reader still hears it whole.
    void elidedLabelAtLargerTextTellsItsWholeText()
    {
        const QString name =
            QString::fromUtf8("جامعة النيل للعلوم الطبية والتقنية الحديثة في الخرطوم");
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* label = new ElidedLabel(name, 1);
        TextStyles::apply(label, TextStyles::body());
        column->addWidget(label);
        // The width is measured after the style is applied, in the label's own font: the text plus
        // 20 pixels to spare. It is fixed, so the window cannot widen when the text grows, and the
        // larger scale has to cut the name.
        window.setFixedWidth(QFontMetrics(label->font()).horizontalAdvance(name) + 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Sends the tooltip event directly instead of waiting for the mouse to rest. An empty
        // result means no tooltip is showing.
        const auto hover = [label] {
            const QPoint at(5, 5);
            QHelpEvent event(QEvent::ToolTip, at, label->mapToGlobal(at));
            QApplication::sendEvent(label, &event);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QVERIFY(!label->isElided());
        QCOMPARE(hover(), QString());

        TextStyles::setScale(1.5);
        QTRY_VERIFY(label->isElided());
        QCOMPARE(hover(), name);
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), name);
        // The scale applies to the whole application, so it goes back to 1.0 for the tests that
        // follow. The check after it also shows that the label drops the cut when the text fits
        // again.
        TextStyles::setScale(1.0);
        QTRY_VERIFY(!label->isElided());
        QToolTip::hideText();
    }

    void carouselAdvancesAndLoops()
    {
        Carousel slider(m_context->numbers());
        slider.setInterval(60);
        for (int i = 0; i < 3; ++i)
            slider.addPage(new QLabel(QString::number(i)));
        slider.resize(300, 120);
        slider.show();
        // Connected before the event loop runs again, so no turn is missed. The carousel starts on
        // page 0, which makes the first reported index 1.
        QSignalSpy changes(&slider, &Carousel::currentChanged);
        QTRY_VERIFY_WITH_TIMEOUT(changes.count() >= 3, 3000);
        QCOMPARE(changes.at(0).at(0).toInt(), 1);
        QCOMPARE(changes.at(1).at(0).toInt(), 2);
        QCOMPARE(changes.at(2).at(0).toInt(), 0); // loops

        Carousel once(m_context->numbers());
        once.setLoop(false);
        once.addPage(new QLabel);
        once.addPage(new QLabel);
        // Without looping, next() on the last page does nothing: the first call goes from 0 to 1
        // and the second stays there.
        once.next();
        once.next();
        QCOMPARE(once.currentIndex(), 1);
    }

    // The dots show over the pages from the start, the current one in the brand colour.
    void carouselDotsShowOverPages()
    {
        Carousel slider(m_context->numbers());
        // A minute per page keeps the carousel on its first page while the picture is taken.
        slider.setInterval(60000);
        for (int i = 0; i < 3; ++i) {
            auto* page = new QLabel(QString::number(i));
            page->setAutoFillBackground(true); // opaque, as pictures are
            slider.addPage(page);
        }
        slider.resize(300, 120);
        const QImage shot = slider.grab().toImage();
        int current = 0;
        for (int i = 0; i < slider.count(); ++i) {
            // The row of dots is centred: 36 is two steps of 14 plus 4 at either end. At a width
            // of 300 the centres fall at x = 136, 150 and 164, and at a height of 120 on y = 111.
            // The 36 holds for three pages only, so changing the page count means changing it too.
            const QPoint centre((slider.width() - 36) / 2 + 4 + i * 14, slider.height() - 9);
            current += shot.pixelColor(centre) == Theme::color(ColorRole::Brand) ? 1 : 0;
        }
        // Exactly one match: none would mean the opaque page covers the dots, and more would mean
        // that other dots wear the current one's colour.
        QCOMPARE(current, 1);
    }

    // Pages turn only on screen: hidden, behind another page or in a minimised window the
    // carousel rests, and turns again once it shows.
    void carouselRestsOffScreen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("another page shown") << "page";
        QTest::newRow("window minimised") << "minimised";
    }
    void carouselRestsOffScreen()
    {
        QFETCH(QString, how);
        QWidget window;
        auto* pages = new QStackedWidget(&window);
        auto* slider = new Carousel(m_context->numbers());
        slider->setInterval(40);
        for (int i = 0; i < 3; ++i)
            slider->addPage(new QLabel(QString::number(i)));
        pages->addWidget(slider);
        pages->addWidget(new QLabel(QStringLiteral("other")));
        window.resize(300, 120);
        pages->resize(300, 120);
        QVERIFY(!slider->isTurning()); // not shown yet
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(slider->isTurning());
        QSignalSpy changes(slider, &Carousel::currentChanged);
        QTRY_VERIFY_WITH_TIMEOUT(changes.count() >= 1, 3000);

        // leave() and comeBack() have to branch alike, so that each row undoes what it did. The
        // last branch takes any other value of "how", here "minimised".
        const auto leave = [&] {
            if (how == QLatin1String("hidden"))
                slider->hide();
            else if (how == QLatin1String("page"))
                pages->setCurrentIndex(1);
            else
                window.showMinimized();
        };
        const auto comeBack = [&] {
            if (how == QLatin1String("hidden"))
                slider->show();
            else if (how == QLatin1String("page"))
                pages->setCurrentIndex(0);
            else
                window.showNormal();
        };
        leave();
        // Checked without a wait: the carousel has to stop as part of being hidden, not at its
        // next turn.
        QVERIFY(!slider->isTurning());
        // Turns made before leaving are dropped, so the count covers only the rest. 200 ms would
        // be time for several turns at an interval of 40.
        changes.clear();
        QTest::qWait(200);
        QCOMPARE(changes.count(), 0);
        comeBack();
        QVERIFY(slider->isTurning());
        QTRY_VERIFY_WITH_TIMEOUT(changes.count() >= 1, 3000);
    }

    void bottomNavigationPicksAndTints()
    {
        BottomNavigation nav;
        nav.addItem(QStringLiteral(":/assets/Images/icon_home.png"), QStringLiteral("Home"));
        nav.addItem(QStringLiteral(":/assets/Images/icon_courses.png"),
                    QStringLiteral("My Courses"));
        nav.addItem(QStringLiteral(":/assets/Images/icon_subjects.png"),
                    QStringLiteral("My Subjects"));
        nav.show();
        QSignalSpy picked(&nav, &BottomNavigation::itemSelected);
        // The first item added becomes current by itself, without a pick.
        QCOMPARE(nav.currentIndex(), 0);
        // The current item is marked by a larger icon as well as by its colour.
        QVERIFY(nav.item(0)->iconSize().width() > nav.item(1)->iconSize().width());
        QTest::mouseClick(nav.item(2), Qt::LeftButton);
        QCOMPARE(nav.currentIndex(), 2);
        QCOMPARE(picked.count(), 1);
        QVERIFY(nav.item(2)->isChecked() && !nav.item(0)->isChecked());
        QCOMPARE(nav.item(2)->palette().color(QPalette::ButtonText),
                 Theme::color(ColorRole::BrandText));
        QCOMPARE(nav.item(2)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QTest::mouseClick(nav.item(2), Qt::LeftButton); // picking it again is a pick too
        QCOMPARE(picked.count(), 2);
    }

    void focusIsVisibleAfterTab()
    {
        QWidget window;
        auto [a, b] = twoButtons(window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Tab from the first to the second.
        a->setFocus(Qt::TabFocusReason);
        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), b);
        QCOMPARE(FocusRing::target(), b);
        // The ring marks focus reached by keyboard, so a click must not put it on the button,
        // whether or not the button takes focus.
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(FocusRing::target() != a);
    }

    // The ring stands out from what it is drawn on in both themes: the theme's focus colour
    // on the page and on cards, a light ring on the brand-blue sign-in page.
    void focusRingStandsOutFromItsBackground_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<ColorRole>("under");
        // Both themes are crossed with three backgrounds, giving six rows.
        for (bool dark : {false, true})
            for (ColorRole under : {ColorRole::Page, ColorRole::Card, ColorRole::Brand})
                QTest::addRow("%s, %s", dark ? "dark" : "light", ThemeColors::roleName(under))
                    << dark << under;
    }
    void focusRingStandsOutFromItsBackground()
    {
        QFETCH(bool, dark);
        QFETCH(ColorRole, under);
        // The theme has to be active before the window is filled and the ring drawn, since the
        // picture taken below is compared with this theme's colours.
        Theme::activate(dark ? ThemeColors::dark() : ThemeColors::light());
        QWidget window;
        Theme::fillBackground(&window, under);
        auto [a, b] = twoButtons(window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Tab from the first to the second.
        a->setFocus(Qt::TabFocusReason);
        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(FocusRing::target(), b);
        QWidget* ring = nullptr;
        // The ring is a direct child of the window and is recognised as the visible one that is
        // neither button. Another visible widget added here could be taken for it.
        for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != a && w != b && w->isVisible())
                ring = w;
        QVERIFY(ring);
        // Samples the ring's left stroke, one pixel in from the edge and halfway down, where the
        // corners do not reach.
        const QColor seen = window.grab().toImage().pixelColor(ring->geometry().left() + 1,
                                                               ring->geometry().center().y());
        // Back to light before the comparisons, because a failing check returns at once and would
        // leave the dark theme to later tests. The expected colours are therefore taken from the
        // tested palette, not from the active theme.
        Theme::activate(ThemeColors::light());
        const ThemeColors& theme = dark ? ThemeColors::dark() : ThemeColors::light();
        QVERIFY2(contrastRatio(seen, theme.color(under)) >= 3.0, qPrintable(seen.name()));
        // On the brand background the ring has a colour of its own, so only the contrast is
        // required there.
        if (under != ColorRole::Brand)
            QCOMPARE(seen, theme.color(ColorRole::Focus));
    }

private:
    // Set only between init() and cleanup(), and null outside a running test.
    std::unique_ptr<AppContext> m_context;
};

// The class is declared in a .cpp file, so its moc output has to be included after it, or the
// Q_OBJECT functions would be undefined at link time.
QTEST_MAIN(TestWidgetsComponents)
#include "tst_widgets_components.moc"
