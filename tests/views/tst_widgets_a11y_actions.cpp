// What a screen reader meets in the shared widgets, through Qt's accessibility interfaces:
// the bottom bar as a list of page tabs picked with Press, and the app bar's icon buttons
// renamed when the language changes, a scroll area whose scroll bar hides between the bus's
// count of its children and its question for one, and stacks of pages as plain containers.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "widgets/controls/buttons.h"
#include "widgets/controls/scroll_area_accessible.h"
#include "widgets/controls/stack_accessible.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/bottom_navigation.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"

using namespace velarin;

namespace {

// A table that says every text in capitals.
class ShoutingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QString::fromUtf8(source).toUpper();
    }
};

bool act(QWidget* w, const QString& action)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface || !iface->actionInterface())
        return false;
    if (!iface->actionInterface()->actionNames().contains(action))
        return false;
    iface->actionInterface()->doAction(action);
    return true;
}

} // namespace

class TestWidgetsA11yActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The bus asks a scroll area for its count, then for each child; a scroll bar hidden in
    // between leaves an index past the end, which reads as no child.
    void scrollAreaChildrenFollowItsScrollBars_data()
    {
        QTest::addColumn<Qt::ScrollBarPolicy>("policy");
        QTest::addColumn<int>("children");
        QTest::newRow("bar shown") << Qt::ScrollBarAlwaysOn << 2;
        QTest::newRow("bar hidden") << Qt::ScrollBarAlwaysOff << 1;
    }
    void scrollAreaChildrenFollowItsScrollBars()
    {
        QFETCH(Qt::ScrollBarPolicy, policy);
        QFETCH(int, children);
        ScrollAreaAccessible::install();
        QScrollArea area;
        area.setWidget(new QLabel(QStringLiteral("text")));
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&area);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Client);
        const int counted = iface->childCount();
        QCOMPARE(counted, 2);

        area.setVerticalScrollBarPolicy(policy);
        QCOMPARE(iface->childCount(), children);
        QCOMPARE(iface->child(0)->object(), area.viewport());
        for (int index : {-1, children, counted, counted + 1})
            QVERIFY2(!iface->child(index), qPrintable(QString::number(index)));
        if (children == 2) {
            QAccessibleInterface* bar = iface->child(1);
            QCOMPARE(bar->object(), area.verticalScrollBar()->parentWidget());
            QCOMPARE(iface->indexOfChild(bar), 1);
        }
    }

    // A stack of pages (the navigator's among them) reads as a plain container holding its
    // pages, never as a nameless "layered pane" a screen reader announces on entering it.
    void stacksArePlainContainersOfTheirPages_data()
    {
        QTest::addColumn<bool>("navigator");
        QTest::newRow("a stacked widget") << false;
        QTest::newRow("the navigator") << true;
    }
    void stacksArePlainContainersOfTheirPages()
    {
        QFETCH(bool, navigator);
        StackAccessible::install();
        std::unique_ptr<QStackedWidget> stack;
        QList<QWidget*> pages;
        if (navigator) {
            auto* nav = new Navigator;
            stack.reset(nav);
            for (int i = 0; i < 2; ++i) {
                auto* page = new Page;
                nav->push(page);
                pages << page;
            }
        } else {
            stack = std::make_unique<QStackedWidget>();
            for (int i = 0; i < 2; ++i)
                pages << stack->widget(stack->addWidget(new QLabel(QString::number(i))));
            stack->setCurrentIndex(1);
        }
        stack->show();
        QVERIFY(QTest::qWaitForWindowExposed(stack.get()));

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(stack.get());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Client);
        QVERIFY(iface->text(QAccessible::Name).isEmpty());
        QCOMPARE(iface->childCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface* page = iface->child(i);
            QVERIFY(page);
            QCOMPARE(page->object(), pages.at(i));
            QCOMPARE(page->state().invisible, i == 0); // the page beneath is hidden
            QCOMPARE(iface->indexOfChild(page), i);
        }
    }

    // A screen reader hears a tab list of page tabs (not check boxes), each named by its
    // title, the chosen one selected; Press picks a tab.
    void tabsArePageTabsPickedByPress()
    {
        BottomNavigation bar;
        for (const char* title : {"Home", "My Courses", "My Subjects"})
            bar.addItem(QString(), QString::fromLatin1(title));
        bar.show();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&bar);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QCOMPARE(list->childCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* tab = list->child(i);
            QCOMPARE(tab->object(), bar.item(i));
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), bar.item(i)->text());
            QVERIFY(tab->state().focusable);
            QCOMPARE(tab->state().selected, i == 0);
            QVERIFY(!tab->state().checkable);
        }

        QSignalSpy picks(&bar, &BottomNavigation::itemSelected);
        QVERIFY(!act(bar.item(2), QAccessibleActionInterface::toggleAction()));
        QVERIFY(act(bar.item(2), QAccessibleActionInterface::pressAction()));
        QTRY_COMPARE(picks.size(), 1);
        QCOMPARE(picks.at(0).at(0).toInt(), 2);
        QCOMPARE(bar.currentIndex(), 2);
        QVERIFY(list->child(2)->state().selected);
        QVERIFY(!list->child(0)->state().selected);
        // Setting the index from code is no pick, and a click is one pick, not two.
        bar.setCurrentIndex(0);
        QTest::qWait(50); // a pick would be signalled at once or from the next event round
        QCOMPARE(picks.size(), 1);
        QVERIFY(list->child(0)->state().selected);
        QTest::mouseClick(bar.item(1), Qt::LeftButton);
        QCOMPARE(picks.size(), 2);
        QCOMPARE(picks.at(1).at(0).toInt(), 1);
        // The keyboard picks as before.
        bar.item(2)->setFocus();
        QTest::keyClick(bar.item(2), Qt::Key_Space);
        QTRY_COMPARE(picks.size(), 3);
        QCOMPARE(bar.currentIndex(), 2);
    }

    void appBarButtonsFollowTheLanguage()
    {
        AppBar bar(QStringLiteral("Title"));
        ActionButton* back = bar.showBackButton();
        QCOMPARE(back->accessibleName(), QStringLiteral("Back"));
        ShoutingTranslator shouting;
        QCoreApplication::installTranslator(&shouting);
        QTRY_COMPARE(back->accessibleName(), QStringLiteral("BACK"));
        QCOMPARE(back->toolTip(), QStringLiteral("BACK"));
        QCoreApplication::removeTranslator(&shouting);
        QTRY_COMPARE(back->accessibleName(), QStringLiteral("Back"));
    }
};

QTEST_MAIN(TestWidgetsA11yActions)
#include "tst_widgets_a11y_actions.moc"
