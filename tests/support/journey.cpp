/*
 * Drives a running Qt widget app from inside its own process, through synthetic mouse and key
 * events. JourneyHome prepares directories, settings and environment variables, so it has to exist
 * before the app starts and outlive it. A Student step then settles, looks a control or tile up by
 * name, works it through press(), type() or workTile(), and records a message through fail() when
 * something goes wrong. The waits run the event loop, so a widget can be deleted during them; that
 * is why controls are held in QPointer and tested again afterwards. JourneySteps chains such steps
 * and stops at the first one that fails.
 */
#include "journey.h"

#include "test_env.h"
#include "tiles.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QUuid>
#include <QWindow>

#include "app/app_context.h"
#include "state/home_bloc.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/frame/snack_bar.h"

namespace velarin {

namespace {

// The constructor saves these variables and the destructor writes them again, so one that the
// constructor newly sets belongs in this list too.
const char* const kEnvironment[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                    "VELARIN_CONFIG"};

// Null while no visible top-level widget has that object name, for instance before the window is
// shown; callers have to test for it.
QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("velarinWindow") && w->isVisible())
            return w;
    return nullptr;
}

// The widget that takes the focus for this control (an input's line edit, a proxy's end).
QWidget* focusTarget(QWidget* control)
{
    QWidget* target = control;
    while (target->focusProxy())
        target = target->focusProxy();
    return target;
}

// The end of the proxy chain is tried first, then any line edit inside the field. Null when there
// is neither, which type() reports as a failed step.
QLineEdit* lineEditOf(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(focusTarget(field)))
        return edit;
    return field->findChild<QLineEdit*>();
}

// Accepts null, since failure messages are often built after the widget has gone. A push button
// named loginSubmit gives: QPushButton "loginSubmit".
QString describe(QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

} // namespace

// What a window manager does when a dialog closes: the window under it becomes active again.
// The offscreen platform leaves no window active instead.
static void reactivate()
{
    if (QApplication::activeWindow())
        return;
    // The modal dialog comes first in this list, so it is activated rather than the window it
    // blocks. A window that stays inactive only causes a warning, and the caller goes on.
    const QList<QWidget*> windows = journeyWindows();
    if (windows.isEmpty())
        return;
    windows.first()->activateWindow();
    if (!QTest::qWaitForWindowActive(windows.first(), 2000))
        qWarning("journey window did not become active");
}

QList<QWidget*> journeyWindows()
{
    QList<QWidget*> out;
    if (QWidget* modal = QApplication::activeModalWidget())
        out << modal;
    // The modal dialog is itself a top-level widget, so without the contains() test it would be
    // listed twice.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !out.contains(w))
            out << w;
    return out;
}

JourneyHome::JourneyHome(const QUrl& serviceRoot, const QString& deviceId,
                         int requestTimeoutSeconds)
    : m_keychain(QStringLiteral("velarin-e2e-") +
                 QUuid::createUuid().toString(QUuid::WithoutBraces).left(8))
{
    // The old values are read before the first qputenv below; after that they could no longer be
    // had.
    for (const char* name : kEnvironment)
        m_saved << qMakePair(QByteArray(name), qgetenv(name));
    const QString home = m_dir.path();
    QDir(home).mkpath(QStringLiteral(".config"));
    QDir(home).mkpath(QStringLiteral(".local/share"));
    QDir(home).mkpath(QStringLiteral(".cache"));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());

    // Resolves a path against the service root by the URL rules: a root path of "/" and "video/"
    // give "/video/". The root should end in a slash, as its last segment is replaced otherwise.
    auto at = [&](const char* path) {
        return serviceRoot.resolved(QUrl(QString::fromLatin1(path))).toString();
    };
    QFile conf(configPath());
    if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Each arg() call fills the lowest places left: the first six texts take %1 to %6, the
        // port %7, the time-out %8 and the last three %9 to %11. A new key has to keep the numbers
        // and the calls in step. The root must name its port, because port() gives -1 without one.
        const QString text =
            QStringLiteral("[General]\n"
                           "serviceRoot=%1\nvideoPageRoot=%2\nyoutubeLinkRoot=%3\n"
                           "youtubeImageRoot=%4\nyoutubeEmbedRoot=%5\nplaceholderImageUrl=%6\n"
                           "probePort=%7\nrequestTimeoutSeconds=%8\ndeviceId=%9\n"
                           "keychainService=%10\nlectureHelper=%11\n")
                .arg(serviceRoot.toString(), at("video/"), at("media/"), at(""), at("embed/"),
                     at("images/placeholder.jpg"))
                .arg(serviceRoot.port())
                .arg(requestTimeoutSeconds)
                .arg(deviceId, m_keychain, QString::fromUtf8(kLectureBinary));
        conf.write(text.toUtf8());
    }
    qputenv("VELARIN_CONFIG", configPath().toUtf8());
}

// This body runs before m_dir is destroyed, so the variables stop pointing into the temporary
// directory before it is removed.
JourneyHome::~JourneyHome()
{
    for (const auto& [name, value] : std::as_const(m_saved))
        qputenv(name.constData(), value);
}

QString JourneyHome::configPath() const
{
    return m_dir.filePath(QStringLiteral("velarin.conf"));
}

// Searches the descendants of each window, not the windows themselves. A dialog with a parent is
// found below that parent and also as a window of its own, hence the contains() test. Disabled
// controls are included; pressOnce() waits until they can be used.
QList<QWidget*> Student::showing(const QString& name, bool exact)
{
    QList<QWidget*> out;
    for (QWidget* window : journeyWindows()) {
        const QList<QWidget*> all = window->findChildren<QWidget*>();
        for (QWidget* w : all) {
            const QString n = w->objectName();
            if ((exact ? n == name : n.startsWith(name)) && w->isVisible() && !out.contains(w))
                out << w;
        }
    }
    return out;
}

QList<QWidget*> Student::showing(const QString& prefix)
{
    return showing(prefix, false);
}

// Runs the event loop between the tests of cond, so the app keeps working meanwhile. The condition
// is called repeatedly and should have no side effects.
bool Student::waitFor(const std::function<bool()>& cond, int timeoutMs)
{
    return QTest::qWaitFor(cond, timeoutMs);
}

// Returns false so that a step can end with "return fail(…)". A later failure replaces the
// message, while a later success does not clear it.
bool Student::fail(const QString& message)
{
    m_error = message;
    qWarning().noquote() << "journey:" << message;
    return false;
}

bool Student::settle(int timeoutMs)
{
    AppContext* context = AppContext::current();
    // Without a context there are no requests to wait for, so this counts as settled.
    if (!context)
        return true;
    const HomeBloc& bloc = context->homeBloc();
    const QDeadlineTimer deadline(timeoutMs);
    // Quiet twice in a row: events posted by the last reply have been delivered too.
    for (int quiet = 0; quiet < 2;) {
        QTest::qWait(10);
        // A busy round sets the count back to zero: in-flight counts of 0, 1, 0, 0 give quiet 1,
        // 0, 1, 2, and the loop ends after the fourth round.
        quiet = bloc.inFlight() == 0 ? quiet + 1 : 0;
        if (deadline.hasExpired())
            return fail(QStringLiteral("the app kept waiting for the service"));
    }
    return true;
}

QWidget* Student::find(const QString& name, int timeoutMs)
{
    // The result is not checked: a service that stays busy does not by itself fail the search. The
    // search then has the full time-out again, so a call can last about twice timeoutMs.
    settle(timeoutMs);
    QWidget* found = nullptr;
    waitFor(
        [&] {
            const QList<QWidget*> all = showing(name, true);
            found = all.isEmpty() ? nullptr : all.first();
            return found != nullptr;
        },
        timeoutMs);
    if (!found)
        fail(QStringLiteral("no control \"%1\" showed up").arg(name));
    return found;
}

QWidget* Student::findPrefixed(const QString& prefix, const std::function<bool(QWidget*)>& accept,
                               int timeoutMs)
{
    settle(timeoutMs);
    QWidget* found = nullptr;
    waitFor(
        [&] {
            // Cleared on each round, so that a widget found earlier and deleted since is not
            // returned.
            found = nullptr;
            for (QWidget* w : showing(prefix, false))
                if (!accept || accept(w)) {
                    found = w;
                    break;
                }
            return found != nullptr;
        },
        timeoutMs);
    if (!found)
        fail(QStringLiteral("no control named \"%1…\" showed up").arg(prefix));
    return found;
}

// Sends Tab to whatever has the focus until the target has it. Three things end the search early:
// the focus comes back to the first widget seen, the target is deleted, or 400 rounds pass. With
// stops A, B and C and a target outside them, the second arrival at A fails with "through A, B,
// C".
bool Student::focusByTab(QWidget* control)
{
    // Focus lands on the end of a proxy chain, so comparing with the control itself would miss a
    // composite input.
    QPointer<QWidget> target = focusTarget(control);
    QWidget* first = nullptr;
    QStringList visited;
    reactivate();
    for (int presses = 0; presses < 400 && target; ++presses) {
        QWidget* focused = QApplication::focusWidget();
        // Tested before the round-trip check, so a target that already has the focus succeeds
        // without a key press.
        if (focused == target)
            return true;
        if (focused && focused == first)
            return fail(QStringLiteral("Tab went round without reaching %1 (through %2)")
                            .arg(describe(target), visited.join(QStringLiteral(", "))));
        visited << describe(focused);
        if (!first)
            first = focused;
        QWidget* receiver = focused;
        // With no focus widget the key goes to the window, the modal one if there is one, which
        // lets Tab give the focus to a first control. With no window either, the loop waits a
        // little and tries again.
        if (!receiver)
            receiver = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                         : QApplication::activeWindow();
        if (!receiver) {
            QTest::qWait(20);
            continue;
        }
        QTest::keyClick(receiver, Qt::Key_Tab);
    }
    if (!target)
        return fail(QStringLiteral("the control went away while tabbing to it"));
    return fail(QStringLiteral("Tab never reached %1 (focus on %2, window %3)")
                    .arg(describe(target), describe(QApplication::focusWidget()),
                         describe(QApplication::activeWindow())));
}

bool Student::press(const QString& name)
{
    QWidget* control = find(name);
    return control && press(control);
}

// Makes up to three attempts, and a new one only when the control was deleted during the last.
bool Student::press(QWidget* control)
{
    if (!control)
        return fail(QStringLiteral("nothing to press"));
    // A screen may rebuild its tiles meanwhile: then the new control of that name is pressed.
    const QString name = control->objectName();
    // The name is copied above because the control may be gone by the time it is needed for
    // another search.
    QPointer<QWidget> target = control;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!target && !(target = find(name)))
            return false;
        if (pressOnce(target))
            return true;
        // The control still exists, so the failure is a real one and pressOnce() has already
        // recorded the reason.
        if (target)
            return false;
    }
    return fail(QStringLiteral("%1 kept going away").arg(name));
}

bool Student::findTileNamed(const QString& name, int timeoutMs)
{
    settle(timeoutMs);
    if (waitFor([&] { return Tiles::shows(name); }, timeoutMs))
        return true;
    return fail(QStringLiteral("no tile \"%1\" showed up").arg(name));
}

// Gives a name rather than a pointer, because a tile is painted by its grid and is no widget. The
// name stays usable when the grid is rebuilt, and pressTile() looks it up anew.
QString Student::findTile(const QString& prefix, const std::function<bool(const QString&)>& accept,
                          int timeoutMs)
{
    settle(timeoutMs);
    QString found;
    waitFor(
        [&] {
            found.clear();
            for (const QString& name : Tiles::showing(prefix))
                if (!accept || accept(name)) {
                    found = name;
                    break;
                }
            return !found.isEmpty();
        },
        timeoutMs);
    if (found.isEmpty())
        fail(QStringLiteral("no tile named \"%1…\" showed up").arg(prefix));
    return found;
}

bool Student::pressTile(const QString& name)
{
    return workTile(name, false);
}

bool Student::pressBuy(const QString& name)
{
    return workTile(name, true);
}

// Shared by pressTile() and pressBuy(). The tile must show, and for a purchase also have its buy
// button, before any input is sent.
bool Student::workTile(const QString& name, bool buy)
{
    settle();
    if (!waitFor([&] { return Tiles::shows(name); }, 10000))
        return fail(QStringLiteral("no tile \"%1\" shows").arg(name));
    if (buy && !Tiles::hasBuyButton(name))
        return fail(QStringLiteral("the tile \"%1\" has no buy button").arg(name));
    if (m_input == Input::Pointer) {
        if (buy ? Tiles::clickBuy(name) : Tiles::click(name))
            return true;
        return fail(QStringLiteral("could not click the tile \"%1\"").arg(name));
    }
    QPointer<TileGridView> grid = Tiles::gridOf(name, nullptr);
    // The grid is tested again after focusByTab(), which runs the event loop and may see the grid
    // deleted.
    if (!grid || !focusByTab(grid) || !grid)
        return false;
    if (!Tiles::keyTo(name))
        return fail(QStringLiteral("the arrows never reached the tile \"%1\"").arg(name));
    // The key goes to the grid, so keyTo() must have brought it to the right tile first. The
    // modifier alone tells buying from opening.
    QTest::keyClick(grid, Qt::Key_Return, buy ? Qt::ControlModifier : Qt::NoModifier);
    return true;
}

// A single attempt at pressing. The waits also end when the control is deleted; this then returns
// false with the pointer null, which is how press() knows to search again.
bool Student::pressOnce(const QPointer<QWidget>& control)
{
    if (!waitFor([control] { return !control || control->isEnabled(); }, 10000) || !control)
        return fail(QStringLiteral("%1 stayed disabled").arg(describe(control)));
    if (m_input == Input::Pointer) {
        // Laid out, and scrolled into view as the student would.
        if (!waitFor([control] { return !control || !control->rect().isEmpty(); }, 10000) ||
            !control)
            return fail(QStringLiteral("%1 never got a size").arg(describe(control)));
        // Only the nearest enclosing scroll area is moved; the loop stops there.
        for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) {
                area->ensureWidgetVisible(control);
                break;
            }
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        return true;
    }
    if (!focusByTab(control) || !control)
        return false;
    // Sent to the focus widget and not to the control, since the two differ when the control has a
    // focus proxy.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return true;
}

bool Student::type(const QString& name, const QString& text)
{
    QWidget* field = find(name);
    return field && type(field, text);
}

// Clears the field before typing and compares the text afterwards. The comparison catches input
// that the field refuses: a line edit limited to 4 characters holds "1234" after "12345", and the
// step fails.
bool Student::type(QWidget* field, const QString& text)
{
    QLineEdit* edit = field ? lineEditOf(field) : nullptr;
    if (!edit)
        return fail(QStringLiteral("%1 is no text field").arg(describe(field)));
    if (m_input == Input::Pointer) {
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    } else if (!focusByTab(edit)) {
        return false;
    }
    // Select all and Delete remove the old text; without them the new text would be added to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    if (edit->text() != text)
        return fail(
            QStringLiteral("%1 holds \"%2\" after typing").arg(describe(edit), edit->text()));
    return true;
}

bool Student::back()
{
    if (m_input == Input::Pointer) {
        const QList<QWidget*> arrows = showing(QStringLiteral("appBarBack"), true);
        if (arrows.isEmpty())
            return fail(QStringLiteral("no back arrow shows"));
        return press(arrows.first());
    }
    reactivate();
    QWidget* receiver = QApplication::focusWidget();
    // A dialog on top has the keyboard (the offscreen platform may not have activated it).
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !modal->isAncestorOf(receiver))
        receiver = modal->focusWidget() ? modal->focusWidget() : modal;
    // Reached with no focus widget and no modal dialog: the active window gets the key.
    if (!receiver)
        receiver = QApplication::activeWindow();
    if (!receiver)
        return fail(QStringLiteral("no window has the focus for Esc"));
    QTest::keyClick(receiver, Qt::Key_Escape);
    return true;
}

// Looks before each step, so nothing is pressed when the control already shows, and once more
// after the last step.
bool Student::backTo(const QString& name, int steps)
{
    for (int i = 0; i < steps; ++i) {
        if (shows(name))
            return true;
        // The title stands for the page being left. It is held in a QPointer because going back
        // may delete that page, and waiting for it to go keeps the next step from acting on the
        // same page twice. A page without a title is not waited for.
        QPointer<QWidget> before;
        if (const QList<QWidget*> pages = showing(QStringLiteral("appBarTitle"), true);
            !pages.isEmpty())
            before = pages.first();
        if (!back())
            return false;
        // The page under it shows (or the one wanted).
        waitFor([&] { return shows(name) || !before || !before->isVisible(); }, 10000);
    }
    return shows(name) || fail(QStringLiteral("Back never led to \"%1\"").arg(name));
}

// Also empty when the main window is not visible, so an empty text does not prove that the window
// is there.
QString Student::notice()
{
    QWidget* window = mainWindow();
    SnackBar* bar = window ? SnackBar::current(window) : nullptr;
    return bar ? bar->text() : QString();
}

bool Student::waitNotice(const QString& text, int timeoutMs)
{
    if (waitFor([&] { return notice() == text; }, timeoutMs))
        return true;
    return fail(QStringLiteral("no notice \"%1\" (showing \"%2\")").arg(text, notice()));
}

namespace JourneySteps {

// Takes what follows the last underscore. A name without a number there gives 0, as toInt() does
// for text it cannot read, and so does a null tile.
int idOf(const QWidget* tile)
{
    return tile ? tile->objectName().section(QLatin1Char('_'), -1).toInt() : 0;
}

int idOf(const QString& tileName)
{
    return Tiles::idOf(tileName);
}

bool hasBuyButton(const QString& tileName)
{
    return Tiles::hasBuyButton(tileName);
}

// No separate waits are needed between the forms: press() and type() each look their control up
// with find(), which waits for it to appear. The home screen gets 30 seconds instead of the usual
// 20.
bool signUp(Student& student, const QString& email, const QString& password, const QString& name,
            const QString& phone)
{
    return student.press(QStringLiteral("loginSwitch")) &&
           student.type(QStringLiteral("loginEmailEdit"), email) &&
           student.type(QStringLiteral("loginPasswordEdit"), password) &&
           student.type(QStringLiteral("loginConfirmPasswordEdit"), password) &&
           student.press(QStringLiteral("loginSubmit")) &&
           student.type(QStringLiteral("loginExtra_UsernameEdit"), name) &&
           student.type(QStringLiteral("loginExtra_PhoneEdit"), phone) &&
           student.press(QStringLiteral("loginExtraSubmit")) &&
           student.find(QStringLiteral("homeScreen"), 30000);
}

bool walkToLevels(Student& student)
{
    QWidget* category = student.findPrefixed(QStringLiteral("categoryCard_"));
    if (!category || !student.press(category) || !student.press(QStringLiteral("globalTile")))
        return false;
    const QString country = student.findTile(QStringLiteral("countryTile_"));
    if (country.isEmpty() || !student.pressTile(country))
        return false;
    const QString university = student.findTile(QStringLiteral("universityTile_"));
    // Waiting for a level tile here means that the caller starts with the list on screen.
    return !university.isEmpty() && student.pressTile(university) &&
           !student.findTile(QStringLiteral("levelTile_")).isEmpty();
}

// The index counts from 0 and must not be negative. Index 2 needs at least three tiles, hence the
// wait for a size greater than index before at() is used.
bool openLevel(Student& student, int index)
{
    return student.waitFor([&] {
        return Tiles::showing(QStringLiteral("levelTile_")).size() > index;
    }) && student.pressTile(Tiles::showing(QStringLiteral("levelTile_")).at(index)) &&
           !student.findTile(QStringLiteral("courseTile_")).isEmpty();
}

// The dialog is looked for first, so that the code is not typed before the expected one is open.
bool buyWith(Student& student, const QString& dialogName, const QString& code,
             const QString& notice)
{
    return student.find(dialogName) && student.type(QStringLiteral("purchaseCode"), code) &&
           student.press(QStringLiteral("purchaseOk")) && student.waitNotice(notice);
}

} // namespace JourneySteps

} // namespace velarin
