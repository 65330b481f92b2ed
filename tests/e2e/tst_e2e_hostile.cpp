// The whole app (real root window, real state machine) against a service that misbehaves:
// every fault a real network or a broken service produces, served once on the request each
// student path makes. Whatever comes back, the student sees one clear notice (or is signed
// out, for "Unauthenticated."), nothing crashes or hangs, every spinner ends, the stored
// token and the language survive, and no picture that is not one lands in the cache. Every
// picture address is answered with the same fault from the start.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "api/error_texts.h"
#include "api_replies.h"
#include "app/app_context.h"
#include "app/main_window.h"
#include "app/root_page.h"
#include "app_harness.h"
#include "core/preferences.h"
#include "core/secret_store.h"
#include "core/session.h"
#include "core/translation.h"
#include "core/translator.h"
#include "fixture_server.h"
#include "pictures/image_cache.h"
#include "screens/courses/courses_screen.h"
#include "screens/courses/purchase_dialog.h"
#include "screens/courses/subjects_screen.h"
#include "screens/home/main_screen.h"
#include "screens/login/login_screen.h"
#include "state/home_bloc.h"
#include "tiles.h"
#include "widgets/controls/app_text_input.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/spinner.h"
#include "widgets/forms/login_form_card.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/frame/snack_bar.h"

using namespace velarin;

namespace {

// soundBody() sends this same token with each sign-in reply, and boot() stores it for the
// signed-in rows, so one value serves every token check at the end of a row.
const QString kToken = QStringLiteral("tok-hostile-0a1b2c3d");
const QString kKeychainService = QStringLiteral("velarin-test-hostile");
// The app's own request timeout. The two faults that stall, NoAnswer and Trickle, end by it, so
// the wait in faultOnPath() is worked out from this value.
constexpr int kTimeoutSeconds = 2;

enum class Path { Dashboard, Catalogue, Purchase, Profile, SignIn, Lectures };
// Travels through the test data as an int and is cast back in faultOnPath(). Each value needs a
// case in faultFor() and a row in kFaults.
enum class Fault {
    Status500,
    Html502,
    RedirectElsewhere,
    Unauthenticated,
    Html200,
    HtmlAsPicture,
    TruncatedJson,
    ListForObject,
    TextForId,
    NullData,
    Huge,
    ResetMidBody,
    NoAnswer,
    Trickle,
};

struct PathInfo
{
    Path path;
    const char* name;
    QByteArray apiPath; // the one request the student's action makes
};

// A row carries an index into this table. The API path must equal the requested path exactly:
// serve() and the request count both compare it with ==.
const PathInfo kPaths[] = {
    {Path::Dashboard, "dashboard", "/api/home"},
    {Path::Catalogue, "catalogue", "/api/countries"},
    {Path::Purchase, "purchase", "/api/buy/course"},
    {Path::Profile, "profile", "/api/me"},
    {Path::SignIn, "sign-in", "/api/login"},
    {Path::Lectures, "lectures", "/api/get/material/videos"},
};

const std::pair<Fault, const char*> kFaults[] = {
    {Fault::Status500, "500"},
    {Fault::Html502, "502 html"},
    {Fault::RedirectElsewhere, "302 elsewhere"},
    {Fault::Unauthenticated, "401 unauthenticated"},
    {Fault::Html200, "200 html"},
    {Fault::HtmlAsPicture, "200 html labelled image/png"},
    {Fault::TruncatedJson, "truncated json"},
    {Fault::ListForObject, "list for object"},
    {Fault::TextForId, "text for id"},
    {Fault::NullData, "null data"},
    {Fault::Huge, "20 MB body"},
    {Fault::ResetMidBody, "reset mid-body"},
    {Fault::NoAnswer, "no answer"},
    {Fault::Trickle, "10 s trickle"},
};

// One record with the fields of every list, so the same helper fills categories, countries,
// courses, subjects and lectures. The material id repeats the id, and the course id is always 70,
// the course that the Lectures path opens.
QJsonObject entry(int id, const QString& name, const QString& img = {})
{
    return {{"id", id},       {"name", name},      {"color", "#336699"}, {"img", img},
            {"price", 25},    {"course_id", 70},   {"material_id", id},  {"video_code", "abc123"},
            {"duration", 14}, {"type", "medicine"}};
}

QJsonObject user()
{
    return {{"id", 7},
            {"name", "Lina"},
            {"email", "lina@academy.example"},
            {"phone", "0912345678"},
            {"watermark", "lina-7"}};
}

// The data a sound reply carries on each API path (pictures at relative addresses).
QJsonValue soundData(const QByteArray& path)
{
    // The ids in these records are tied to the widgets the test looks up: category 1 is
    // categoryCard_1, course 31 is courseTile_31 and subject 41 is subjectTile_41. Change them
    // together.
    if (path == "/api/categories")
        return QJsonArray{entry(1, "Medicine", "img/c1.png")};
    if (path == "/api/home")
        return QJsonObject{{"slider", QJsonArray{"img/s1.jpg"}},
                           {"info", QJsonObject{{"id", 1},
                                                {"linkedin", "https://t.me/academy"},
                                                {"recording_video", "abc123"}}}};
    if (path == "/api/countries")
        return QJsonArray{entry(1, "Home"), entry(2, "Abroad", "img/flag.png")};
    if (path == "/api/courses")
        return QJsonArray{entry(31, "Anatomy", "img/course.png")};
    if (path == "/api/materials")
        return QJsonArray{entry(41, "Histology", "img/subject.png")};
    // Names material 41, the one subject that /api/materials lists and whose tile the Lectures
    // path clicks.
    if (path == "/api/my/materials")
        return QJsonArray{QJsonObject{{"id", 1}, {"material_id", 41}}};
    if (path == "/api/get/material/videos")
        return QJsonArray{entry(51, "Lecture one")};
    if (path == "/api/me" || path == "/api/login")
        return user();
    if (path == "/api/buy/course")
        return QJsonObject{{"id", 31}};
    // An API path not named above gets an empty list, which is still a sound reply.
    return QJsonArray{};
}

// The token sits beside "data", not inside it. The faults that spoil only the data (TextForId,
// NullData) therefore still send a sign-in reply with a token in it.
QByteArray soundBody(const QByteArray& path, const QJsonValue& data)
{
    QJsonObject o{{"status", "success"}, {"message", ""}, {"data", data}};
    if (path == "/api/login")
        o["access_token"] = kToken;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The record's "id" as text, wherever the path's data holds a record.
QJsonValue withTextId(QJsonValue data)
{
    // Only the first record changes: of the two countries, "Home" gets the text id and "Abroad"
    // keeps 2. The list must not be empty, since list[0] is assigned.
    if (data.isArray()) {
        QJsonArray list = data.toArray();
        QJsonObject first = list.first().toObject();
        first["id"] = "seven";
        first["material_id"] = "seven";
        list[0] = first;
        return list;
    }
    // The record's own id and those of the records inside it.
    QJsonObject record = data.toObject();
    record["id"] = "seven";
    // For /api/home this turns the id inside "info" from 1 into text, while "slider" is a list and
    // is passed over. toObject() gives a copy, so the changed record has to be assigned back.
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!it.value().isObject())
            continue;
        QJsonObject inner = it.value().toObject();
        inner["id"] = "seven";
        it.value() = inner;
    }
    return record;
}

// Builds the reply for one row. Most faults start from the sound body of the path, so that a
// single thing is wrong with it; the others replace the body whole. `elsewhere` is used by the
// redirect alone.
FixtureResponse faultFor(Fault fault, const QByteArray& path, const QUrl& elsewhere)
{
    const QByteArray sound = soundBody(path, soundData(path));
    switch (fault) {
    case Fault::Status500:
        return FixtureResponse::json(500, R"({"message":"Server Error"})");
    case Fault::Html502:
        return FixtureResponse::text(
            502, "<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>",
            "text/html");
    case Fault::RedirectElsewhere:
        // The target is the same path on the second server: /api/home becomes api/home below its
        // address. A client that follows the redirect thus leaves a request in that server's log,
        // which the end of the test reads.
        return FixtureResponse::text(302, "<a href=\"elsewhere\">moved</a>", "text/html")
            .withHeader("Location",
                        elsewhere.resolved(QUrl(QString::fromLatin1(path.mid(1)))).toEncoded());
    case Fault::Unauthenticated:
        return FixtureResponse::json(401, R"({"message":"Unauthenticated."})");
    case Fault::Html200:
        return FixtureResponse::text(
            200, "<!DOCTYPE html><html><body><h1>Welcome to the portal</h1></body></html>",
            "text/html; charset=utf-8");
    case Fault::HtmlAsPicture:
        return FixtureResponse::text(200, "<html><body>Sign in to continue</body></html>",
                                     "image/png");
    case Fault::TruncatedJson: {
        FixtureResponse r =
            FixtureResponse::json(200, sound).withFault(FixtureResponse::Fault::Truncate);
        // Half of the body, so a body of 200 bytes has its cut at 100. The cut falls inside the
        // envelope object, and what comes before it cannot be parsed as JSON.
        r.cutAt = int(sound.size() / 2);
        return r;
    }
    case Fault::ListForObject: {
        // Wraps the whole envelope, not just its data: the reply reads [{"status":…}], so even
        // "status" is not where a reader of an object looks for it.
        QJsonArray list{QJsonDocument::fromJson(sound).object()};
        return FixtureResponse::json(200, QJsonDocument(list).toJson(QJsonDocument::Compact));
    }
    case Fault::TextForId:
        return FixtureResponse::json(200, soundBody(path, withTextId(soundData(path))));
    case Fault::NullData:
        return FixtureResponse::json(200, soundBody(path, QJsonValue::Null));
    case Fault::Huge: {
        // 20 MB of a JSON text that is not the envelope.
        QByteArray huge(20 * 1024 * 1024, 'x');
        // The quotes at both ends make the 20,971,520 bytes one well-formed JSON string. The reply
        // is wrong by its shape and size, not by its syntax.
        huge[0] = '"';
        huge[huge.size() - 1] = '"';
        return FixtureResponse::json(200, huge);
    }
    case Fault::ResetMidBody: {
        QByteArray padded = sound;
        padded.append(QByteArray(64 * 1024, ' ')); // big enough to be cut in flight
        FixtureResponse r =
            FixtureResponse::json(200, padded).withFault(FixtureResponse::Fault::Reset);
        // Measured on the sound body, not the padded one. A cut among the trailing spaces would
        // come after a complete envelope, and the part received could still be read as a good
        // reply.
        r.cutAt = int(sound.size() / 2);
        return r;
    }
    case Fault::NoAnswer:
        return FixtureResponse::json(200, sound).withFault(FixtureResponse::Fault::NeverAnswer);
    case Fault::Trickle: {
        FixtureResponse r =
            FixtureResponse::json(200, sound).withFault(FixtureResponse::Fault::Trickle);
        r.trickleIntervalMs = 200;
        // A fiftieth of the body every 200 ms: the purchase reply has 50 bytes, so it goes out one
        // byte at a time, 50 times, in 10 s. The lower bound of 1 keeps a body under 50 bytes from
        // giving a step of zero. Rounding down can only make the reply last longer, never shorter
        // than the test's own wait.
        r.trickleBytes = std::max<int>(1, int(sound.size() / 50)); // about 10 s in all
        return r;
    }
    }
    // Every case above returns, so only a number that is no Fault gets here.
    return {};
}

QStringList cachedFiles()
{
    // Looks at hidden files and subfolders too, so a file left under a dot name or deeper in the
    // cache counts as well.
    QStringList out;
    QDirIterator it(ImageCache::defaultDirectory(), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

// Every notice the student is shown: snack bars in the main window (seen while polling, and
// still queued), the sign-in form's notices, and dialogs that pop up. Also notes the longest
// stretch the event loop was blocked.
class NoticeWatcher : public QObject
{
public:
    // Make it once the app is up: the clock for the longest gap starts here, and start-up work
    // would otherwise count as a blocked event loop. The clock has to run before the first poll,
    // which restarts it.
    explicit NoticeWatcher(QWidget* window) : m_window(window)
    {
        m_tick.start();
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(10);
    }

    // The form reports its notices by signal, so none can slip between two polls. Each signal adds
    // a text, and the same text sent twice counts as two notices.
    void watchLogin(LoginFormCard* card)
    {
        connect(card, &LoginFormCard::noticeShown, this,
                [this](bool, const QString&, const QString& text) { m_texts << text; });
    }

    void poll()
    {
        // The timer fires every 10 ms while the event loop runs. If something blocks the loop for
        // 500 ms, the next poll comes late and reads about 500 here. This is measured before the
        // window check, so it goes on after the window is gone.
        m_longestGapMs = std::max(m_longestGapMs, m_tick.restart());
        if (!m_window)
            return;
        // A bar stays up over many polls, so its pointer is remembered and its text noted once.
        // Two bars with equal texts still count as two. The QPointer turns null when a bar is
        // deleted, so a later bar at the same address is not taken for the old one.
        if (SnackBar* bar = SnackBar::current(m_window); bar && !m_bars.contains(bar)) {
            m_bars << bar;
            m_texts << bar->text();
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<AnimatedDialog*>(w);
            if (dialog && dialog->isVisible() && !m_dialogs.contains(dialog)) {
                m_dialogs << dialog;
                // A dialog is noted by its object name. Even an empty name adds an entry, so an
                // unexpected dialog still raises the number of notices.
                m_texts << dialog->objectName();
            }
        }
    }

    QStringList texts() const
    {
        // Each queued bar adds a placeholder, so the count is right before the bar is on the
        // screen: one shown and one waiting give two entries, and the check for a single notice
        // fails.
        QStringList all = m_texts;
        for (int i = 0; m_window && i < SnackBar::pending(m_window); ++i)
            all << QStringLiteral("(queued)");
        return all;
    }
    qint64 longestGapMs() const { return m_longestGapMs; }

private:
    QPointer<QWidget> m_window;
    QTimer m_poll;
    QElapsedTimer m_tick;
    qint64 m_longestGapMs = 0;
    QList<QPointer<SnackBar>> m_bars;
    QList<QPointer<QWidget>> m_dialogs;
    QStringList m_texts;
};

// The spinners still showing, each named by its place ("slider/sliderSpinner < …").
QStringList visibleSpinners(QWidget* window)
{
    QStringList out;
    for (Spinner* s : window->findChildren<Spinner*>()) {
        // isVisible() is also false when a parent is hidden, so a spinner on a page that is not
        // showing does not count.
        if (!s->isVisible())
            continue;
        QStringList chain;
        // Walks from the spinner up to the window, which is left out, so that a failure message
        // tells where the spinner is.
        for (QObject* o = s; o && o != window; o = o->parent())
            chain << QString::fromLatin1(o->metaObject()->className()) + u'/' + o->objectName();
        out << chain.join(QStringLiteral(" < "));
    }
    return out;
}

} // namespace

// Each row goes through the same steps: serve sound replies, start the app, go up to the student's
// action, forget the requests so far, switch the fault on, act, wait until all is settled, then
// check notices, token, language, cache and requests.
class TestE2eHostile : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    // The target of the redirect fault. Its request log shows whether anything followed the
    // redirect, and with which headers.
    std::unique_ptr<FixtureServer> elsewhere;
    std::unique_ptr<AppHarness> app;
    // Read anew at every request, so setting it changes the reply from the next request on without
    // installing another fallback.
    bool faultOn = false;

    // Serves sound replies on every API path but the faulted one (once faultOn is set), and
    // the fault on every picture address from the start.
    void serve(const QByteArray& faultedPath, const FixtureResponse& fault)
    {
        faultOn = false;
        // The path and the fault are captured by value, because the server keeps calling this
        // after serve() has returned.
        server->setFallback([this, faultedPath, fault](const FixtureRequest& r) {
            // Anything outside /api/ is a picture address and gets the fault whatever faultOn
            // says, so start-up already meets it.
            if (!r.path.startsWith("/api/"))
                return fault;
            // Until faultOn is set, the faulted path is answered soundly like the others, so the
            // app can start and reach the screen where the action is made.
            if (r.path == faultedPath && faultOn)
                return fault;
            if (r.path == "/api/demo")
                return FixtureResponse::json(200, "false");
            return FixtureResponse::json(200, soundBody(r.path, soundData(r.path)));
        });
    }

    // Starts the app signed in (or not) in English, and waits for the first screen.
    bool boot(bool signedIn)
    {
        app = std::make_unique<AppHarness>(server->url(), [](AppConfig& c) {
            c.requestTimeoutSeconds = kTimeoutSeconds;
            c.keychainService = kKeychainService;
            c.deviceId = QStringLiteral("hostile-device");
        });
        // The expected notice is compared as translated text and the locale is checked at the end,
        // so each row starts from the same language.
        app->context().languageHost().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        app->context().session().token = signedIn ? kToken : QString();
        // The token must be in the store before start(), hence the flush. A signed-out row writes
        // an empty one, so that a token stored by an earlier row does not sign it in.
        app->context().secretStore().writeToken(signedIn ? kToken : QString());
        if (!app->context().secretStore().flush())
            return false;
        app->start();
        app->postStartupEvents();
        auto* root = qobject_cast<RootPage*>(app->navigator().pageAt(0));
        const RootPage::Choice want = signedIn ? RootPage::Choice::Home : RootPage::Choice::Login;
        // Both are needed: the root can have made its choice while the requests of its first
        // screen are still running.
        return AppHarness::waitFor([&] { return root && root->choice() == want; }) &&
               app->waitIdle();
    }

    template <class T> T* find(const QString& name)
    {
        // Searches every top-level widget, so it finds things in dialogs as well as in the main
        // window. Gives null when nothing matches, which callers must check.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (T* found = w->findChild<T*>(name))
                return found;
        return nullptr;
    }

    QString storedToken()
    {
        // Lets the app's pending writes finish, then reads through a store object of its own, so
        // the answer comes from what was stored and not from what the app holds in memory.
        app->context().secretStore().flush();
        SecretStore probe(kKeychainService);
        return QCoro::waitFor(probe.readToken());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The test's HOME outlives a run: start with an empty picture cache.
        QDir(ImageCache::defaultDirectory()).removeRecursively();
    }

    void cleanup()
    {
        // The app goes first, while the servers it talks to still exist. This runs after every
        // row, failed ones too, so no row inherits an app or a server.
        app.reset();
        server.reset();
        elsewhere.reset();
    }

    void faultOnPath_data()
    {
        QTest::addColumn<int>("pathIndex");
        QTest::addColumn<int>("fault");
        // Every path with every fault: 6 × 14 = 84 rows, named like "dashboard: 500".
        for (int p = 0; p < int(std::size(kPaths)); ++p)
            for (const auto& [fault, name] : kFaults)
                QTest::addRow("%s: %s", kPaths[p].name, name) << p << int(fault);
    }

    void faultOnPath()
    {
        QFETCH(int, pathIndex);
        QFETCH(int, fault);
        const PathInfo& info = kPaths[pathIndex];
        const Fault f = Fault(fault);
        const bool signsOut = f == Fault::Unauthenticated;
        const bool signedIn = info.path != Path::SignIn;

        server = std::make_unique<FixtureServer>();
        elsewhere = std::make_unique<FixtureServer>();
        serve(info.apiPath, faultFor(f, info.apiPath, elsewhere->url()));
        QVERIFY(boot(signedIn));
        // Read after boot() has set the language, so a difference at the end comes from the
        // faulted request and not from the set-up.
        const QString storedLocale = Preferences::getString(LanguageHost::kLocaleKey);
        NoticeWatcher notices(&app->window());
        LoginScreen* login = nullptr;

        // Up to the moment before the student's action.
        switch (info.path) {
        case Path::Dashboard:
        case Path::Profile:
            break;
        case Path::Catalogue: {
            auto* card = find<QAbstractButton>(QStringLiteral("categoryCard_1"));
            QVERIFY(card);
            card->click();
            QVERIFY(AppHarness::waitFor(
                [&] { return app->topClass() == QLatin1String("SectionsScreen"); }));
            break;
        }
        case Path::Purchase:
            // Loads the courses while replies are still sound, and only then opens their screen,
            // so the one faulted request is the purchase itself.
            app->bloc().add(OnFetchCourses{21, 1, 11, 1});
            app->bloc().add(OnFetchMyCourses{});
            QVERIFY(app->waitIdle());
            app->navigator().push(new CoursesScreen(app->screens(), 21, 1, 1, 11));
            break;
        case Path::SignIn: {
            auto* root = qobject_cast<RootPage*>(app->navigator().pageAt(0));
            login = qobject_cast<LoginScreen*>(root->chosen());
            QVERIFY(login);
            // Connected before anything is typed, so no notice of the form is missed.
            notices.watchLogin(login->findChild<LoginFormCard*>());
            QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("loginEmailEdit")),
                             QStringLiteral("lina@academy.example"));
            QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("loginPasswordEdit")),
                             QStringLiteral("pass-123"));
            break;
        }
        case Path::Lectures:
            // The course id 70 below is the one that entry() gives every record. Subjects and
            // ownership are loaded soundly here, which leaves the lectures request for the click.
            app->context().session().categoryId = 1;
            app->bloc().add(OnFetchSubjects{70, 1, 11, 21, false});
            app->bloc().add(OnFetchMySubjects{});
            app->bloc().add(OnFetchMyCourses{});
            QVERIFY(app->waitIdle());
            app->navigator().push(new SubjectsScreen(app->screens(), 70, 1, 21, 11));
            break;
        }
        QVERIFY(app->waitIdle());
        QTest::qWait(50); // a notice shows just after its state
        // The set-up must be silent. A notice here would otherwise be taken for the answer to the
        // fault.
        QCOMPARE(notices.texts(), QStringList());
        // Forgotten only after everything is idle, so that the count further down holds just the
        // requests that follow the action. The fault goes on last, for the same reason.
        server->clearRequests();
        faultOn = true;

        // The student's action.
        QElapsedTimer clock;
        clock.start();
        switch (info.path) {
        case Path::Dashboard: {
            auto* dashboard = app->window().findChild<MainScreen*>();
            QVERIFY(dashboard);
            QVERIFY(dashboard->refreshArea()->refresh());
            break;
        }
        case Path::Catalogue: {
            auto* global = app->top()->findChild<QWidget*>(QStringLiteral("globalTile"));
            QVERIFY(global);
            QTest::mouseClick(global, Qt::LeftButton);
            break;
        }
        case Path::Purchase: {
            QVERIFY(Tiles::clickBuy(QStringLiteral("courseTile_31"), app->top()));
            // The purchase dialog is modal but does not block this code: clickBuy() has returned,
            // and the open dialog is picked up here.
            auto* dialog = qobject_cast<PurchaseDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(dialog->codeInput()->lineEdit(), QStringLiteral("1234567890"));
            dialog->okButton()->click();
            break;
        }
        case Path::Profile: {
            auto* profile = app->top()->findChild<QAbstractButton*>(QStringLiteral("homeProfile"));
            QVERIFY(profile);
            profile->click();
            break;
        }
        case Path::SignIn:
            QTest::mouseClick(login->findChild<QAbstractButton*>(QStringLiteral("loginSubmit")),
                              Qt::LeftButton);
            break;
        case Path::Lectures: {
            QVERIFY(Tiles::click(QStringLiteral("subjectTile_41"), app->top()));
            break;
        }
        }

        // Settled: the request went out, nothing waits for a reply any more, and the student
        // was told (or signed out).
        QPointer<LoginScreen> loginScreen(login);
        // The request must have been seen first, since nothing is in flight and nothing is loading
        // before the action takes effect either. On the sign-in path the token is empty from the
        // start, so for "Unauthenticated." that condition alone would hold at once.
        auto settled = [&] {
            bool asked = false;
            for (const FixtureRequest& r : server->requests())
                asked |= r.path == info.apiPath;
            const HomeState& state = app->bloc().state();
            return asked && app->bloc().inFlight() == 0 && !state.isLoading() &&
                   !state.isLoadingLectures() && !(loginScreen && loginScreen->isSubmitting()) &&
                   (!notices.texts().isEmpty() ||
                    (signsOut && app->context().session().token.isEmpty()));
        };
        // 2 s of timeout and 4 s to spare make 6000 ms. That is less than the 10 s trickle, so an
        // app that waits for the whole slow reply fails the row.
        const int budgetMs = (kTimeoutSeconds + 4) * 1000;
        QVERIFY2(AppHarness::waitFor(settled, budgetMs),
                 qPrintable(QStringLiteral("not settled after %1 ms; notices: %2")
                                .arg(clock.elapsed())
                                .arg(notices.texts().join(u'|'))));
        QTest::qWait(300); // a second notice, a late spinner
        // Checked again after the pause, so a request or a loading state that starts late is
        // caught too.
        QVERIFY(settled());
        int asked = 0;
        for (const FixtureRequest& r : server->requests())
            asked += r.path == info.apiPath;
        // Once: nothing asks again and again. (A sign-out's new home shell asks once more.)
        QVERIFY2(asked == 1 || (signsOut && asked == 2), qPrintable(QString::number(asked)));

        const QStringList shown = notices.texts();
        if (signsOut) {
            // The login screen can be the whole answer to a sign-out, so no notice is needed, but
            // two are too many.
            QVERIFY2(shown.size() <= 1, qPrintable(shown.join(u'|')));
            QCOMPARE(app->context().session().token, QString());
            QCOMPARE(storedToken(), QString());
        } else {
            QVERIFY2(shown.size() == 1, qPrintable(shown.join(u'|')));
            // A purchase reads nothing of "data": the envelope's "success" is the answer.
            const bool dataIgnored =
                info.path == Path::Purchase && (f == Fault::TextForId || f == Fault::NullData);
            // Only these two faults leave the purchase envelope intact. With ListForObject the
            // envelope itself sits in a list, so a purchase shows the error there like the other
            // paths.
            QCOMPARE(shown.first(), dataIgnored ? Velarin::tr("Success") : ErrorTexts::error());
            // A signed-in student keeps the token through any other fault. On the sign-in path it
            // stays empty, even when the spoiled reply carried a token: a reply whose user record
            // cannot be read signs nobody in.
            QCOMPARE(app->context().session().token, signedIn ? kToken : QString());
            QCOMPARE(storedToken(), signedIn ? kToken : QString());
        }
        // The pull-to-refresh indicator shows for a second of its own.
        QStringList spinning;
        // `spinning` keeps the last list seen, so a failure names the spinners that did not stop.
        QVERIFY2(AppHarness::waitFor(
                     [&] { return (spinning = visibleSpinners(&app->window())).isEmpty(); }, 2000),
                 qPrintable(spinning.join(u'|')));
        // A hang, not a speed check: generous for a loaded test machine.
        QVERIFY2(
            notices.longestGapMs() < 10000,
            qPrintable(QStringLiteral("event loop blocked %1 ms").arg(notices.longestGapMs())));
        QCOMPARE(app->context().languageHost().locale().name(), QStringLiteral("en_US"));
        QCOMPARE(Preferences::getString(LanguageHost::kLocaleKey), storedLocale);
        // The sound data names several pictures, and each was answered with the fault, so a single
        // file here means that a body which is no picture was kept.
        QCOMPARE(cachedFiles(), QStringList());
        // The transport never follows a redirect; the picture loader may, without a token.
        for (const FixtureRequest& r : elsewhere->requests()) {
            QVERIFY(!r.hasHeader("Authorization"));
            QVERIFY(r.header("Accept") != "application/json");
        }
        QVERIFY(app->top());
    }
};

QTEST_MAIN(TestE2eHostile)
#include "tst_e2e_hostile.moc"
