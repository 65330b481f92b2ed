// Switching the theme while screens are open, over the stand-in service: the sign-in page, the
// home shell with its dashboard, a catalogue list of painted tiles, the profile and the
// splash's failure panel, each with a notice and a dialog over it, go dark and back to light
// without a restart, and nothing is left in the other theme's colours: no palette entry a role
// gives its colour still holds the old colour, no background or text the widgets draw holds a
// colour only the other theme has, and pixels of each screen's page, cards, painted tiles and
// texts are the theme's own. The profile's theme choice is a group of radio buttons named in
// the student's language, worked with the keyboard.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <functional>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/splash_screen.h"
#include "app_harness.h"
#include "core/preferences.h"
#include "core/translator.h"
#include "screens/courses/countries_screen.h"
#include "screens/home/home_screen.h"
#include "screens/profile/profile_screen.h"
#include "screens/profile/theme_choice.h"
#include "service_process.h"
#include "state/home_bloc.h"
#include "widgets/cards/catalogue_painter.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/bottom_navigation.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/appearance.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/theme.h"

using namespace velarin;

namespace {

// Colours the other theme paints with and the showing one has nowhere.
QSet<QRgb> onlyIn(const ThemeColors& other, const ThemeColors& showing)
{
    const auto all = [](const ThemeColors& theme) {
        QSet<QRgb> colors;
        for (int r = 0; r < kColorRoleCount; ++r)
            colors.insert(theme.color(ColorRole(r)).rgba());
        const QPalette p = theme.palette(QApplication::style()->standardPalette());
        for (int e = 0; e < QPalette::NColorRoles; ++e)
            colors.insert(p.color(QPalette::Active, QPalette::ColorRole(e)).rgba());
        return colors;
    };
    return all(other) - all(showing);
}

bool near(const QColor& a, const QColor& b, int tolerance = 10)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// The colour of a text's strokes: of the area's pixels, the one farthest from its background.
QColor inkOf(const QImage& image, const QRect& area, const QColor& background)
{
    QColor ink = background;
    int farthest = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                          qAbs(c.blue() - background.blue());
            if (d > farthest) {
                farthest = d;
                ink = c;
            }
        }
    return ink;
}

int countOf(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

// A spot of a widget, in window coordinates, and the role it must show.
struct Spot
{
    QString what;
    QPoint at;
    ColorRole role;
};

} // namespace

class TestScreenTheme : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceProcess> service;
    std::unique_ptr<AppHarness> app;

    QWidget& window() { return app->window(); }

    QPoint inWindow(const QWidget* w, QPoint at) { return w->mapTo(&window(), at); }

    // The profile page as the home shell opens it.
    ProfileScreen* newProfile()
    {
        const ScreenContext context = app->screens();
        return new ProfileScreen(context.bloc, context.languages, context.numbers, context.textSize,
                                 context.appearance, context.chooseLanguage);
    }

    // The widgets of every open window (the main one, dialogs), shown or not.
    static QList<QWidget*> allShown()
    {
        QList<QWidget*> shown;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            shown << top;
            for (QWidget* w : top->findChildren<QWidget*>())
                if (w->isVisibleTo(top))
                    shown << w;
        }
        return shown;
    }

    // No palette in any open window holds a colour of the other theme.
    void checkPalettes(const ThemeColors& showing, const ThemeColors& other)
    {
        const QSet<QRgb> stale = onlyIn(other, showing);
        constexpr QPalette::ColorRole kEntries[] = {
            QPalette::Window, QPalette::WindowText, QPalette::Base,     QPalette::Text,
            QPalette::Button, QPalette::ButtonText, QPalette::Highlight};
        for (QWidget* w : allShown()) {
            const QString who =
                QStringLiteral("%1 \"%2\"")
                    .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
            for (QPalette::ColorRole entry : kEntries) {
                if (const std::optional<ColorRole> role = RolePalette::roleOf(w, entry)) {
                    QVERIFY2(w->palette().color(QPalette::Active, entry) == showing.color(*role),
                             qPrintable(who + QStringLiteral(" keeps an old ") +
                                        QString::fromLatin1(ThemeColors::roleName(*role))));
                }
            }
            const QColor foreground = w->palette().color(QPalette::Active, w->foregroundRole());
            QVERIFY2(!stale.contains(foreground.rgba()),
                     qPrintable(who + QStringLiteral(" draws text in ") + foreground.name()));
            if (w->autoFillBackground() || w->isWindow()) {
                const QColor fill = w->palette().color(QPalette::Active, w->backgroundRole());
                QVERIFY2(!stale.contains(fill.rgba()),
                         qPrintable(who + QStringLiteral(" fills with ") + fill.name()));
            }
        }
    }

    // The spots show their roles' colours, the window has no sizeable area of the other
    // theme's page or cards, and the screen's texts (on the page) are drawn in the theme's
    // text colour.
    void checkPixels(const ThemeColors& showing, const ThemeColors& other, const QList<Spot>& spots,
                     const QList<QLabel*>& texts)
    {
        const QImage image = window().grab().toImage();
        for (const Spot& spot : spots) {
            const QColor seen = image.pixelColor(spot.at);
            QVERIFY2(seen == showing.color(spot.role),
                     qPrintable(spot.what + QStringLiteral(": ") + seen.name() +
                                QStringLiteral(", not ") + showing.color(spot.role).name()));
        }
        // Pictures may hold a few such pixels; a background holds many.
        QVERIFY2(countOf(image, other.color(ColorRole::Page).rgba()) < 50,
                 "an area in the other theme's page colour");
        QVERIFY2(countOf(image, other.color(ColorRole::Card).rgba()) < 2000 ||
                     other.color(ColorRole::Card) == showing.color(ColorRole::OnColor),
                 "an area in the other theme's card colour");
        for (QLabel* text : texts) {
            const QRect area(inWindow(text, QPoint()), text->size());
            const QColor ink = inkOf(image, area, showing.color(ColorRole::Page));
            QVERIFY2(near(ink, showing.color(ColorRole::Text), 16),
                     qPrintable(text->text() + QStringLiteral(" is drawn in ") + ink.name()));
        }
    }

    // The app bar's background, below its title and between its buttons.
    Spot barSpot(const Page* page)
    {
        const AppBar* bar = page->appBar();
        return {QStringLiteral("app bar"),
                inWindow(bar, QPoint(bar->width() / 2, bar->height() - 2)), ColorRole::Card};
    }

    // Builds one screen on the main window; gives its spots and texts to check.
    using Build = std::function<void(QList<Spot>& spots, QList<QLabel*>& texts)>;

    QList<std::pair<QString, Build>> screens()
    {
        return {
            {QStringLiteral("sign-in page"),
             [this](QList<Spot>& spots, QList<QLabel*>&) {
                 app->navigator().replaceAll(app->screens().loginPage(false));
                 QVERIFY(app->waitIdle());
                 auto* card = window().findChild<QWidget*>(QStringLiteral("loginCard"));
                 QVERIFY(card);
                 spots << Spot{QStringLiteral("login card"), inWindow(card, QPoint(4, 4)),
                               ColorRole::Card}
                       << Spot{QStringLiteral("brand page"),
                               inWindow(app->top(), QPoint(3, app->top()->height() / 2)),
                               ColorRole::Brand};
             }},
            {QStringLiteral("home shell"),
             [this](QList<Spot>& spots, QList<QLabel*>&) {
                 app->navigator().replaceAll(new HomeScreen(app->screens()));
                 app->bloc().add(OnFetchHome{});
                 app->bloc().add(OnFetchCategories{});
                 QVERIFY(app->waitIdle());
                 auto* bar = window().findChild<BottomNavigation*>();
                 QVERIFY(bar);
                 spots << barSpot(app->top())
                       << Spot{QStringLiteral("bottom bar"), inWindow(bar, QPoint(2, 2)),
                               ColorRole::Card};
             }},
            {QStringLiteral("catalogue list"),
             [this](QList<Spot>& spots, QList<QLabel*>&) {
                 app->bloc().add(OnFetchCountries{});
                 QVERIFY(app->waitIdle());
                 app->navigator().replaceAll(new CountriesScreen(app->screens()));
                 QVERIFY(app->waitIdle());
                 auto* grid = app->top()->findChild<TileGridView*>();
                 QVERIFY(grid);
                 QTRY_VERIFY(grid->count() > 0);
                 const QRect cell = grid->visualRect(grid->model()->index(0, 0));
                 const QRect picture = CataloguePainter::pictureRect(cell);
                 QWidget* view = grid->viewport();
                 spots << barSpot(app->top())
                       << Spot{QStringLiteral("divider painted under a tile's picture"),
                               inWindow(view, QPoint(picture.center().x(), picture.bottom() + 4)),
                               ColorRole::Card}
                       << Spot{QStringLiteral("page under the tiles"),
                               inWindow(view, QPoint(view->width() / 2, view->height() - 3)),
                               ColorRole::Page};
             }},
            {QStringLiteral("profile"),
             [this](QList<Spot>& spots, QList<QLabel*>& texts) {
                 app->navigator().replaceAll(newProfile());
                 QVERIFY(app->waitIdle());
                 auto* theme = app->top()->findChild<ThemeChoice*>();
                 QVERIFY(theme);
                 // Scrolled to the theme's own buttons, the fields above them.
                 auto* scroll = app->top()->findChild<QScrollArea*>();
                 scroll->ensureWidgetVisible(theme, 0, 0);
                 auto* password =
                     app->top()->findChild<QWidget*>(QStringLiteral("profilePassword"));
                 spots << barSpot(app->top())
                       << Spot{QStringLiteral("page beside the fields"),
                               inWindow(password, QPoint(-12, password->height() / 2)),
                               ColorRole::Page};
                 for (QLabel* label : app->top()->findChildren<QLabel*>())
                     if (label->buddy() == password->findChild<QLineEdit*>())
                         texts << label;
                 QCOMPARE(texts.size(), 1);
             }},
            {QStringLiteral("splash failure"),
             [this](QList<Spot>&, QList<QLabel*>&) {
                 // Its panel is a scrim over the picture in both themes; its retry button and
                 // text follow the theme like any other.
                 auto* splash = new SplashScreen;
                 app->navigator().replaceAll(splash);
                 splash->showFailure(QStringLiteral("The service does not answer"));
                 QVERIFY(app->waitIdle());
             }},
        };
    }

    // The theme as the student switches it: the profile's own buttons, else the choice.
    void switchTo(Appearance::Choice choice)
    {
        if (auto* theme = app->top() ? app->top()->findChild<ThemeChoice*>() : nullptr) {
            QTest::mouseClick(theme->option(int(choice)), Qt::LeftButton);
            QCOMPARE(app->context().appearance().choice(), choice);
        } else {
            app->context().appearance().choose(choice);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        service = std::make_unique<ServiceProcess>();
        QVERIFY(service->start());
    }

    void init()
    {
        app = std::make_unique<AppHarness>(service->root());
        app->start();
        app->context().appearance().choose(Appearance::Choice::Light);
    }

    void cleanup()
    {
        if (app)
            app->context().appearance().choose(Appearance::Choice::Light);
        app.reset();
    }

    void switchesLiveWithNothingLeftBehind_data()
    {
        QTest::addColumn<int>("screen");
        const auto all = screens();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).first)) << i;
    }
    void switchesLiveWithNothingLeftBehind()
    {
        QFETCH(int, screen);
        QList<Spot> spots;
        QList<QLabel*> texts;
        screens().at(screen).second(spots, texts);
        if (QTest::currentTestFailed())
            return;
        // A notice and a dialog are open over the screen while it switches.
        SnackBar::show(&window(), QStringLiteral("Saved"));
        AnimatedDialog::open(&window(), AnimatedDialog::Type::Warning, QStringLiteral("Warning"),
                             QStringLiteral("Over the screen"), {{QStringLiteral("Ok")}});
        QVERIFY(SnackBar::current(&window()));

        const ThemeColors& light = ThemeColors::light();
        const ThemeColors& dark = ThemeColors::dark();
        checkPalettes(light, dark);
        checkPixels(light, dark, spots, texts);

        switchTo(Appearance::Choice::Dark);
        QVERIFY(Theme::colors().isDark());
        checkPalettes(dark, light);
        checkPixels(dark, light, spots, texts);

        switchTo(Appearance::Choice::Light);
        QVERIFY(!Theme::colors().isDark());
        checkPalettes(light, dark);
        checkPixels(light, dark, spots, texts);
    }

    // The theme choice reads as a group of three radio buttons named in the student's
    // language; Tab moves through them and Space chooses, as it would with a screen reader.
    void themeChoiceIsANamedGroupWorkedWithTheKeyboard()
    {
        app->navigator().replaceAll(newProfile());
        QVERIFY(app->waitIdle());
        auto* theme = app->top()->findChild<ThemeChoice*>();
        QVERIFY(theme);
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));

        const auto names = [theme] {
            QAccessibleInterface* group = QAccessible::queryAccessibleInterface(theme->group());
            QStringList seen{group->text(QAccessible::Name)};
            for (int i = 0; i < group->childCount(); ++i) {
                QAccessibleInterface* child = group->child(i);
                if (child->role() == QAccessible::RadioButton)
                    seen << child->text(QAccessible::Name) +
                                (child->state().checked ? QStringLiteral(" (checked)") : QString());
            }
            return seen;
        };
        QCOMPARE(QAccessible::queryAccessibleInterface(theme->group())->role(),
                 QAccessible::Grouping);
        QCOMPARE(names(), QStringList({QStringLiteral("المظهر"), QStringLiteral("فاتح (checked)"),
                                       QStringLiteral("داكن"), QStringLiteral("حسب النظام")}));

        // One stop for the group: Tab reaches the chosen button and leaves from it; the arrows
        // move to the neighbour on that side and choose it, mirrored in Arabic.
        theme->option(int(Appearance::Choice::Light))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), theme->option(int(Appearance::Choice::Dark)));
        QVERIFY(Theme::colors().isDark());
        QCOMPARE(Preferences::getString(QStringLiteral("theme")), QStringLiteral("dark"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!theme->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), theme->option(int(Appearance::Choice::Dark)));

        app->context().chooseLanguage(QLocale(QLocale::English, QLocale::UnitedStates));
        QTRY_COMPARE(names(), QStringList({QStringLiteral("Theme"), QStringLiteral("Light"),
                                           QStringLiteral("Dark (checked)"),
                                           QStringLiteral("Follow the system")}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(app->context().appearance().choice(), Appearance::Choice::System);
        QCOMPARE(Preferences::getString(QStringLiteral("theme")), QStringLiteral("system"));
    }
};

QTEST_MAIN(TestScreenTheme)
#include "tst_screen_theme.moc"
