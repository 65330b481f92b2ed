// What must never leak or be trusted, checked over the real app: after a student's sign-in,
// a profile update and a demonstration sign-in against the stand-in service, no token or
// password is in any file of the install (settings, picture cache) or in the log with every
// category at debug level; certificate checks stay on for a self-signed HTTPS service; no
// redirect carries the token to another host; links from the service with other schemes
// than the allowed ones are not opened.
//
// Proven elsewhere, not repeated here: the lecture page refuses pop-ups, asks before a
// permission and opens only http(s) addresses under the configured roots
// (tests/views/tst_webview.cpp: popupsAreRefused, permissionAnswersReachThePage,
// refusedAddresses; tests/views/tst_webview_embed.cpp; tests/unit/tst_lecture_link_protocol.cpp);
// news HTML with scripts, onerror, javascript: links and
// file: pictures runs and fetches nothing of them (tests/views/tst_screen_news.cpp:
// hostileBodyFetchesNothing); the scheme rules of the launch cards
// (tests/views/tst_widgets_cards.cpp: launchCardSchemes); the transport's log redaction of
// fields and replies (tests/unit/tst_http_manager.cpp: logNamesEntriesAndHidesPersonalValues).
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>

#include "api/error_texts.h"
#include "api/http_manager.h"
#include "api_replies.h"
#include "app/app_context.h"
#include "app/root_page.h"
#include "app_harness.h"
#include "core/preferences.h"
#include "core/secret_store.h"
#include "core/session.h"
#include "fixture_server.h"
#include "pictures/image_cache.h"
#include "screen_harness.h"
#include "screens/courses/purchase_dialog.h"
#include "screens/login/login_screen.h"
#include "service_process.h"
#include "state/home_bloc.h"
#include "test_env.h"
#include "widgets/frame/navigator.h"

using namespace velarin;

namespace {

// Typed into the login form on the first run. The two student passwords also go into the list of
// secrets searched for, so each must be a string that would not turn up in a file or log by
// chance.
const QString kStudentEmail = QStringLiteral("student@velarin.test");
const QString kStudentPassword = QStringLiteral("student-pass-1");
const QString kStudentDevice = QStringLiteral("seed-student-device-01");
const QString kNewPassword = QStringLiteral("fresh-Secret-pass-9");

// Guards g_log. Qt calls the message handler on whichever thread logs, so both the handler and the
// reader of the list take this lock.
QMutex g_logLock;
QStringList g_log;

// Takes the place of the usual output while installed: messages of every severity are kept as
// "category text". The category pointer can be null, and then "default" stands in for it.
void captureLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker lock(&g_logLock);
    g_log << QString::fromLatin1(context.category ? context.category : "default") + u' ' + message;
}

// Every file under HOME but the OS keyring's own store, as (path, bytes).
QList<QPair<QString, QByteArray>> installFiles()
{
    QList<QPair<QString, QByteArray>> out;
    // Hidden is needed because settings and caches often live below dot directories, which the
    // iterator would otherwise not enter.
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slashes on both sides make this match a directory, not part of a name:
        // ".local/share/keyrings/x" is passed over, "keyrings.txt" is still read.
        if (path.contains(QLatin1String("/keyrings/")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            out.append({path, file.readAll()});
    }
    return out;
}

// The forms a secret could be written in.
QList<QByteArray> formsOf(const QString& secret)
{
    // An empty secret must not get here, since every byte array contains the empty one and the
    // search would report a find everywhere. For a password of letters, digits and hyphens the
    // percent-encoded form equals the plain one; it differs once other characters occur.
    const QByteArray utf8 = secret.toUtf8();
    // size() counts 16-bit units, so the byte length is twice that: "visitor-pass" has 12 units
    // and gives 24 bytes, in the machine's own byte order. The constructor copies them, so the
    // array doesn't depend on the string's buffer.
    const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
    return {utf8, QUrl::toPercentEncoding(secret), utf8.toBase64(), utf16};
}

// When either file can't be opened the result is an empty configuration, without certificate or
// key; the caller checks both for null before it listens.
QSslConfiguration selfSignedServerConfig()
{
    QFile certFile(QString::fromUtf8(kSourceDir) +
                   QStringLiteral("/tests/e2e/data/self_signed_test_only.crt"));
    QFile keyFile(QString::fromUtf8(kSourceDir) +
                  QStringLiteral("/tests/e2e/data/self_signed_test_only.key"));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return {};
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(&certFile, QSsl::Pem));
    config.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
    // This concerns the server's side alone: it asks its clients for no certificate. How a client
    // checks the server's certificate is not changed by it.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    return config;
}

} // namespace

// Each test builds its own servers and app, so what passes between tests is the files under HOME
// and the captured log. The apps built on AppHarness use a keychain service name of the test's
// own.
class TestE2eSecurity : public QObject
{
    Q_OBJECT

    // Signs in through the login form of a freshly started app; true once the shell shows.
    bool signInThroughTheForm(AppHarness& app, const QString& email, const QString& password)
    {
        app.start();
        app.postStartupEvents();
        // The root page sits at the bottom of the navigator and picks a screen some time after
        // startup. The wait has to come before chosen() is used, because until Login is picked the
        // cast to LoginScreen has nothing to give.
        auto* root = qobject_cast<RootPage*>(app.navigator().pageAt(0));
        if (!AppHarness::waitFor([&] { return root->choice() == RootPage::Choice::Login; }))
            return false;
        auto* login = qobject_cast<LoginScreen*>(root->chosen());
        QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("loginEmailEdit")), email);
        QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("loginPasswordEdit")),
                         password);
        QTest::mouseClick(login->findChild<QAbstractButton*>(QStringLiteral("loginSubmit")),
                          Qt::LeftButton);
        // Both conditions are needed: the home screen on top within 15 seconds, then no work left
        // open. If the screen never comes, the idle wait is not tried and the result is false.
        return AppHarness::waitFor([&] { return app.topClass() == QLatin1String("HomeScreen"); },
                                   15000) &&
               app.waitIdle();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The test's HOME outlives a run: start from a fresh install.
        QDir(ImageCache::defaultDirectory()).removeRecursively();
        // With the picture cache emptied too, a picture found there later must have been fetched
        // in this run, and the files scanned hold no settings from an earlier one.
        QFile::remove(Preferences::filePath());
        // Turns on debug output for all categories, also those that are off by default, so the log
        // searched is as talkative as it can be.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        qInstallMessageHandler(captureLog);
    }

    void cleanupTestCase()
    {
        // A null handler puts Qt's built-in one back, and the empty rules drop the debug filter.
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }

    void secretsStayOutOfFilesAndLog()
    {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        // Shared by both runs, so the second sign-in comes from the same device id and keychain
        // service as the first.
        const auto tweak = [](AppConfig& c) {
            c.deviceId = kStudentDevice;
            c.keychainService = QStringLiteral("velarin-test-security");
            c.requestTimeoutSeconds = 10;
        };
        // Declared outside the two blocks because the secrets are needed after both apps are gone.
        // The student's token is entry 0, the demonstration one entry 1.
        QStringList tokens;
        QString demoPassword;
        {
            AppHarness app(service.root(), tweak);
            QVERIFY(signInThroughTheForm(app, kStudentEmail, kStudentPassword));
            tokens << app.context().session().token;
            // Requests that carry the token, one that carries a new password, and pictures.
            app.bloc().add(OnFetchProfile{});
            QVERIFY(app.waitIdle());
            // The update below sends name, phone and email back as they were loaded and changes
            // just the password, so the profile has to be there first.
            const LoginRecord profile = app.bloc().state().loginResponse();
            QVERIFY(profile && !profile->email.isEmpty());
            app.bloc().add(OnFetchMyCourses{});
            app.bloc().add(OnFetchMySubjects{});
            app.bloc().add(OnUpdateProfile{.name = profile->name,
                                           .password = kNewPassword,
                                           .phone = profile->phone,
                                           .email = profile->email});
            QVERIFY(app.waitIdle());
            // Waited for separately from the idle check, so that the later scan covers at least
            // one stored picture.
            QVERIFY(AppHarness::waitFor(
                [] { return !QDir(ImageCache::defaultDirectory()).isEmpty(QDir::Files); }));
            QVERIFY(app.context().secretStore().flush());
            demoPassword = app.context().config().demoPassword;
        }
        {
            // Demonstration mode: the form sends the configured demonstration account.
            QVERIFY(service.setDemo(true));
            AppHarness app(service.root(), tweak);
            // Set before the helper starts the app. The address and password typed are not the
            // demonstration account's, yet the typed password is searched for as well.
            app.context().session().isDemo = true;
            QVERIFY(signInThroughTheForm(app, QStringLiteral("visitor@velarin.test"),
                                         QStringLiteral("visitor-pass")));
            tokens << app.context().session().token;
            QVERIFY(app.context().secretStore().flush());
        }
        // Comes before the files are read, so that the scan sees the settings as they are on disk.
        Preferences::sync();
        // A sign-in that left the token empty or very short would make the search meaningless. Two
        // different tokens show that the second run really signed in anew.
        for (const QString& token : tokens)
            QVERIFY(token.size() >= 16);
        QVERIFY(tokens[0] != tokens[1]);

        // Two tokens and four passwords, each in four forms: 24 byte patterns looked for in every
        // file, in the app's log and in the service's log.
        QStringList secrets = tokens;
        secrets << kStudentPassword << kNewPassword << demoPassword
                << QStringLiteral("visitor-pass");
        const auto files = installFiles();
        // Without these two checks an empty or wrong HOME would pass the search with nothing
        // looked at.
        QVERIFY(!files.isEmpty());
        QVERIFY(QFile::exists(Preferences::filePath()));
        QStringList log;
        {
            // Copied under the lock and searched outside it, so a thread that logs meanwhile is
            // not held up.
            QMutexLocker lock(&g_logLock);
            log = g_log;
        }
        QVERIFY(log.size() > 20);
        // The log at debug level did record the requests (so it was captured at all).
        QVERIFY(!log.filter(QStringLiteral("POST URL login")).isEmpty());
        const QByteArray logText = log.join(u'\n').toUtf8();
        const QByteArray serviceLog = service.log().toUtf8();
        for (const QString& secret : secrets) {
            for (const QByteArray& form : formsOf(secret)) {
                for (const auto& [path, bytes] : files)
                    QVERIFY2(!bytes.contains(form),
                             qPrintable(QStringLiteral("%1 found in %2").arg(secret, path)));
                QVERIFY2(!logText.contains(form), qPrintable(secret + " found in the log"));
                QVERIFY2(!serviceLog.contains(form),
                         qPrintable(secret + " found in the service's log"));
            }
        }
    }

    // The app must fail against a server whose certificate it has no reason to trust, and a second
    // client that does trust it must succeed. The second half rules out that the first failed
    // because of a broken server.
    void certificateChecksStayOn()
    {
        const QSslConfiguration serverConfig = selfSignedServerConfig();
        QVERIFY(!serverConfig.localCertificate().isNull());
        QVERIFY(!serverConfig.privateKey().isNull());
        QSslServer tls;
        tls.setSslConfiguration(serverConfig);
        // Port 0 lets the system pick a free one; serverPort() gives it for the address below.
        QVERIFY(tls.listen(QHostAddress::LocalHost, 0));
        QByteArray received;
        // QSslServer hands out a socket once its TLS handshake is done, so a client that refuses
        // the certificate never reaches this code and received stays empty.
        connect(&tls, &QTcpServer::pendingConnectionAvailable, &tls, [&] {
            while (auto* socket = qobject_cast<QSslSocket*>(tls.nextPendingConnection())) {
                connect(socket, &QSslSocket::readyRead, socket, [&received, socket] {
                    received += socket->readAll();
                    // A request can arrive in several pieces. The reply waits for the blank line
                    // that ends the headers, which is enough for requests without a body.
                    if (!received.contains("\r\n\r\n"))
                        return;
                    const QByteArray body = ApiReplies::envelope(QJsonArray{});
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
        const QUrl root(QStringLiteral("https://127.0.0.1:%1/").arg(tls.serverPort()));

        AppHarness app(root, [](AppConfig& c) {
            c.keychainService = QStringLiteral("velarin-test-security");
            c.requestTimeoutSeconds = 5;
        });
        // Set directly, without a sign-in, so that a request would have a token to carry.
        app.context().session().token = QStringLiteral("tok-never-over-untrusted-tls");
        app.bloc().add(OnFetchCategories{});
        QVERIFY(app.waitIdle());
        QCOMPARE(app.bloc().state().notice().text(), ErrorTexts::error());
        // The picture loader refuses the certificate too.
        const QString picture = root.toString() + QStringLiteral("tls-check.png");
        // The loader may report the failure as an empty result or as its error value; both are
        // accepted, and in either case nothing may be stored for this address.
        const QString looked = QCoro::waitFor(app.context().imageCache().lookup(picture));
        QVERIFY(looked.isEmpty() || ImageCache::isError(looked));
        QCOMPARE(app.context().imageCache().cachedPath(picture), QString());
        QCOMPARE(received, QByteArray()); // not one byte of a request was sent

        // The same server answers a client that trusts its certificate: what failed above
        // was the check.
        QNetworkAccessManager trusting;
        QNetworkRequest request(root.resolved(QUrl(QStringLiteral("api/categories"))));
        QSslConfiguration clientConfig = QSslConfiguration::defaultConfiguration();
        clientConfig.addCaCertificate(serverConfig.localCertificate());
        request.setSslConfiguration(clientConfig);
        QNetworkReply* reply = trusting.get(request);
        QVERIFY(AppHarness::waitFor([reply] { return reply->isFinished(); }));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        delete reply;
    }

    void redirectsNeverCarryTheToken_data()
    {
        QTest::addColumn<int>("status");
        for (int status : {301, 302, 303, 307, 308})
            QTest::addRow("%d", status) << status;
    }

    void redirectsNeverCarryTheToken()
    {
        QFETCH(int, status);
        FixtureServer server;
        FixtureServer elsewhere;
        const auto redirect = [&](const QByteArray& path) {
            // The address of the other server ends in a slash, so the path's own leading one is
            // cut: "/api/me" is appended as "api/me".
            return FixtureResponse::text(status, "moved", "text/html")
                .withHeader("Location", elsewhere.url().toEncoded() + path.mid(1));
        };
        // Answers whatever else the app asks for with an empty list, so the two redirected paths
        // are the ones that behave specially.
        server.setFallback(FixtureResponse::json(200, ApiReplies::envelope(QJsonArray{})));
        server.route("/api/me", redirect("/api/me"));
        server.route("/img/p.png", redirect("/img/p.png"));
        elsewhere.setFallback(FixtureResponse::text(200, ApiReplies::png(), "image/png"));

        AppHarness app(server.url(), [](AppConfig& c) {
            c.keychainService = QStringLiteral("velarin-test-security");
            c.requestTimeoutSeconds = 3;
        });
        app.context().session().token = QStringLiteral("tok-stays-home-4242");
        app.bloc().add(OnFetchProfile{});
        QVERIFY(app.waitIdle());
        QCOMPARE(app.bloc().state().notice().text(), ErrorTexts::error());
        // Shows that the token did go to the configured host; otherwise the zero below could
        // simply mean that no token was in use.
        QCOMPARE(server.lastRequest().header("Authorization"),
                 QByteArray("Bearer tok-stays-home-4242"));
        QCOMPARE(elsewhere.requestCount(), 0); // the transport follows no redirect

        // The picture loader may follow one, but it never sends the token anywhere.
        QCoro::waitFor(app.context().imageCache().lookup(server.url().toString() + "img/p.png"));
        // Looks at both servers: picture requests carry no token even to the app's own host. The
        // filter on the path is needed because the profile request rightly has the header.
        for (const FixtureRequest& r : server.requests() + elsewhere.requests())
            if (r.path.startsWith("/img/"))
                QVERIFY(!r.hasHeader("Authorization"));
    }

    void serviceLinksOutsideTheAllowedSchemesDontOpen_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://t.me/academy" << true;
        QTest::newRow("tg") << "tg://resolve?domain=academy" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("smb") << "smb://127.0.0.1/share" << false;
        QTest::newRow("custom handler") << "ms-settings:privacy" << false;
        QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
    }

    // The link takes the full way from the service: the home reply carries it in its info, the
    // state loads it, and the contact button of the purchase dialog hands it to the launcher,
    // whose list of launched addresses is compared.
    void serviceLinksOutsideTheAllowedSchemesDontOpen()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        FixtureServer server;
        server.setFallback(FixtureResponse::json(200, ApiReplies::envelope(QJsonArray{})));
        server.route(
            "/api/home",
            FixtureResponse::json(200, ApiReplies::envelope(QJsonObject{
                                           {"info", QJsonObject{{"id", 1}, {"linkedin", link}}}})));
        ScreenHarness app(server.url());
        app.bloc().add(OnFetchHome{});
        QVERIFY(app.waitIdle());
        CatalogueEntry course;
        course.id = 31;
        course.name = QStringLiteral("Anatomy");
        PurchaseDialog* dialog = PurchaseDialog::open(app.screens(), &app.window(),
                                                      PurchaseDialog::Kind::Course, course);
        auto* contact = dialog->findChild<QAbstractButton*>(QStringLiteral("purchaseContact"));
        QVERIFY(contact);
        contact->click();
        // The whole list is compared, so an allowed link must be launched exactly once and a
        // refused one must leave the list empty. The expected text goes through QUrl, which can
        // write an address differently from the raw string.
        QCOMPARE(app.launcher().launched,
                 opens ? QStringList{QUrl(link).toString()} : QStringList());
        dialog->reject();
    }
};

// Creates the QApplication that widgets need. The moc include after it is required because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestE2eSecurity)
#include "tst_e2e_security.moc"
