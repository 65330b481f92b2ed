// Accounts over HTTP: sign-up, sign-in, device binding, tokens, profile, recovery, demo.
#include "service_fixture.h"
#include "service_process.h"

#include <QtTest>

using namespace velarin;

// Runs a service process and checks its account rules through the HTTP answers, with a few checks
// on the database file and the log. Qt Test calls the slots in the order they are declared, and a
// slot with a matching _data slot once per row. The process and client are shared by all tests, so
// accounts made in one test are still there in the next; tests that sign up therefore use their
// own addresses. Most tests first bring an account into a known state, then vary one thing and
// look at the status, the error field and whether a token came back.
class TestServiceAccounts : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    // Members are built in the order they are declared, and this one calls root() on m_service, so
    // it has to stay below it.
    ServiceClient m_client{m_service.root()};

    // Takes the list by value, so the caller's fields stay as they were and can be the base for
    // further variants. A name that is not in the list changes nothing: the request then goes out
    // with its valid fields and a refusal test fails on the status.
    Fields replaced(Fields fields, const QString& name, const QString& value)
    {
        for (auto& field : fields)
            if (field.first == name)
                field.second = value;
        return fields;
    }

private Q_SLOTS:
    // Qt Test runs this before the other slots and skips them if it fails, so a service that did
    // not start shows up as one failure instead of one per test.
    void initTestCase() { QVERIFY(m_service.isRunning()); }

    // Holds two tokens of one account, s.token from the sign-up and token from the sign-in. The
    // steps build on each other: the profile is changed through the second token, then that token
    // is logged out and the first is used to show that it outlived the logout.
    void signUpSignInProfileLogout()
    {
        const Student s = signUp(m_client, QStringLiteral("flow@velarin.test"));
        QVERIFY(!s.token.isEmpty());
        QVERIFY(s.token.size() >= 32);

        // A successful sign-in has no message and carries a fresh token.
        const ServiceReply login =
            m_client.post(QStringLiteral("login"), loginFields(s.email, s.password, s.device));
        QCOMPARE(login.status, 200);
        // A message marks a refused sign-in: wrongPasswordHasMessageAndNoToken expects one where
        // there is no token, so a successful answer must not carry the key at all.
        QVERIFY(!login.json.contains(QStringLiteral("message")));
        const QString token = login.json.value(QStringLiteral("access_token")).toString();
        QVERIFY(!token.isEmpty());
        QVERIFY(token != s.token);

        const ServiceReply me = m_client.post(QStringLiteral("me"), {}, token);
        QCOMPARE(me.status, 200);
        const QJsonObject user = me.data().toObject();
        QCOMPARE(user.value(QStringLiteral("email")).toString(), s.email);
        QCOMPARE(user.value(QStringLiteral("mobile_id")).toString(), s.device);
        // The watermark follows the phone number: after the profile update below stores
        // 0799998888, the same key is expected to hold that number.
        QCOMPARE(user.value(QStringLiteral("watermark")).toString(), QStringLiteral("0791112233"));
        // These keys are checked for presence only, so a null value passes. The key is given as
        // the failure message, which tells which one was absent.
        for (const char* key : {"id", "name", "phone", "noti_id", "info", "status", "if_block",
                                "created_at", "updated_at", "email_verified_at"})
            QVERIFY2(user.contains(QLatin1String(key)), key);

        // Empty password keeps the old one; the new name and phone are stored.
        const ServiceReply update =
            m_client.post(QStringLiteral("update/profile"),
                          {{QStringLiteral("name"), QStringLiteral("اسم جديد")},
                           {QStringLiteral("email"), s.email},
                           {QStringLiteral("password"), QString()},
                           {QStringLiteral("phone"), QStringLiteral("0799998888")}},
                          token);
        QCOMPARE(update.status, 200);
        QVERIFY(!update.json.contains(QStringLiteral("errors")));
        // Read back with a second request, because the update's own answer would not show that the
        // new values were stored.
        const QJsonObject updated =
            m_client.post(QStringLiteral("me"), {}, token).data().toObject();
        QCOMPARE(updated.value(QStringLiteral("name")).toString(), QStringLiteral("اسم جديد"));
        QCOMPARE(updated.value(QStringLiteral("watermark")).toString(),
                 QStringLiteral("0799998888"));
        // Signing in with the old password shows that the empty one sent above was neither stored
        // nor taken as a new password. The extra token this creates is not used.
        QCOMPARE(m_client.post(QStringLiteral("login"), loginFields(s.email, s.password, s.device))
                     .status,
                 200);

        // Logout ends that login only.
        const ServiceReply logout = m_client.post(QStringLiteral("logout"), {}, token);
        QCOMPARE(logout.status, 200);
        QVERIFY(!logout.message().isEmpty());
        // The same request with the same token gave 200 before the logout, so the 401 comes from
        // the logout and not from the request.
        const ServiceReply after = m_client.post(QStringLiteral("me"), {}, token);
        QCOMPARE(after.status, 401);
        QCOMPARE(after.message(), QStringLiteral("Unauthenticated."));
        QCOMPARE(m_client.post(QStringLiteral("me"), {}, s.token).status, 200);
    }

    // Each row spoils one field of a sign-up that is otherwise valid. The field column serves
    // twice: it picks the value to replace and it names the key under which the refusal must be
    // reported.
    void registerRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Three blanks are not an empty string, so this row needs a check that ignores surrounding
        // blanks; a plain test for emptiness would let it through.
        QTest::newRow("empty name") << "name"
                                    << "   ";
        QTest::newRow("long name") << "name" << QString(101, QLatin1Char('a'));
        QTest::newRow("no at sign") << "email"
                                    << "student.velarin.test";
        QTest::newRow("empty email") << "email"
                                     << "";
        QTest::newRow("space in email") << "email"
                                        << "a b@velarin.test";
        // Nine digits, one fewer than numbers such as 0791112233 that this test class uses as
        // valid.
        QTest::newRow("short phone") << "phone"
                                     << "079123456";
        // Ten characters, the length of a valid number, so the two letters are the only thing left
        // to refuse.
        QTest::newRow("letters phone") << "phone"
                                       << "07912345ab";
        // 5 and 26 are the first lengths outside the accepted range; passwordBoundsAccepted covers
        // 6 and 25, the last ones inside it. A change of the limits has to move both tests.
        QTest::newRow("password 5") << "password"
                                    << "12345";
        QTest::newRow("password 26") << "password" << QString(26, QLatin1Char('x'));
        QTest::newRow("empty password") << "password"
                                        << "";
        QTest::newRow("no device") << "mobile_id"
                                   << "";
    }

    void registerRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // Static, because Qt Test calls the slot anew for each row and the count must go on. Every
        // row gets its own address, so a sign-up that was wrongly accepted in one row cannot make
        // the next fail for a taken e-mail.
        static int n = 0;
        const QString email = QStringLiteral("refused%1@velarin.test").arg(++n);
        // In the e-mail rows the generated address is itself replaced by the bad value. The device
        // is fresh in each row, so a refusal under "mobile_id" can only be meant for the row that
        // empties it.
        const Fields fields = replaced(
            registerFields(email, QStringLiteral("pass-1234"), freshDevice()), field, value);
        const ServiceReply reply = m_client.post(QStringLiteral("register"), fields);
        QCOMPARE(reply.status, 422);
        QVERIFY(reply.hasError(field));
        QVERIFY(!reply.message().isEmpty());
        QVERIFY(!reply.json.contains(QStringLiteral("access_token")));
        // An answer without a status key passes too, since a missing value reads as an empty
        // string. What must not appear is the word "error" next to the field errors.
        QVERIFY(reply.json.value(QStringLiteral("status")).toString() != QStringLiteral("error"));
    }

    void passwordBoundsAccepted_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("6") << 6;
        QTest::newRow("25") << 25;
    }

    void passwordBoundsAccepted()
    {
        QFETCH(int, length);
        // The length goes into the address, giving bound6 and bound25, so the second row does not
        // run into the account made by the first.
        const QString email = QStringLiteral("bound%1@velarin.test").arg(length);
        const ServiceReply reply =
            m_client.post(QStringLiteral("register"),
                          registerFields(email, QString(length, QLatin1Char('p')), freshDevice()));
        QCOMPARE(reply.status, 200);
    }

    // Three refusals around one account. Each repeats a single thing that clashes and keeps the
    // rest new or correct, so the error key shows which rule refused the request.
    void oneAccountPerDevice()
    {
        const Student first = signUp(m_client, QStringLiteral("device-a@velarin.test"));
        QVERIFY(!first.token.isEmpty());

        // A second sign-up from the same device is refused under "mobile_id".
        const ServiceReply second = m_client.post(
            QStringLiteral("register"), registerFields(QStringLiteral("device-b@velarin.test"),
                                                       QStringLiteral("pass-1234"), first.device));
        QCOMPARE(second.status, 422);
        QVERIFY(second.hasError(QStringLiteral("mobile_id")));

        // A taken e-mail is refused under "email", whatever its letter case.
        const ServiceReply taken = m_client.post(
            QStringLiteral("register"), registerFields(QStringLiteral("Device-A@velarin.test"),
                                                       QStringLiteral("pass-1234"), freshDevice()));
        // The device is fresh here, so the address is the only clash: Device-A and device-a must
        // count as the same e-mail.
        QCOMPARE(taken.status, 422);
        QVERIFY(taken.hasError(QStringLiteral("email")));

        // Signing in from another device is refused under "mobile_id", with no token.
        const ServiceReply elsewhere = m_client.post(
            QStringLiteral("login"), loginFields(first.email, first.password, freshDevice()));
        // E-mail and password are both right, so the unknown device is the only reason to refuse,
        // and the refusal must not hand out a token.
        QCOMPARE(elsewhere.status, 422);
        QVERIFY(elsewhere.hasError(QStringLiteral("mobile_id")));
        QVERIFY(!elsewhere.json.contains(QStringLiteral("access_token")));
    }

    // Each row gets one half of the seeded student's sign-in wrong: the first has the right
    // address with a wrong password, the second the right password with an unknown address.
    // seededStudentSignsIn uses both right halves with the same device.
    void wrongPasswordHasMessageAndNoToken_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "student@velarin.test"
                                        << "not-the-password";
        QTest::newRow("unknown e-mail") << "nobody@velarin.test"
                                        << "student-pass-1";
    }

    void wrongPasswordHasMessageAndNoToken()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        const ServiceReply reply =
            m_client.post(QStringLiteral("login"),
                          loginFields(email, password, QStringLiteral("seed-student-device-01")));
        // Any 4xx will do. Unlike the device refusals, a wrong address or password is reported as
        // a message without an errors object, so the answer does not name a field.
        QVERIFY(reply.status >= 400 && reply.status < 500);
        QVERIFY(!reply.message().isEmpty());
        QVERIFY(!reply.json.contains(QStringLiteral("access_token")));
        QVERIFY(!reply.json.contains(QStringLiteral("errors")));
    }

    void seededStudentSignsIn()
    {
        const ServiceReply reply = m_client.post(
            QStringLiteral("login"),
            loginFields(QStringLiteral("student@velarin.test"), QStringLiteral("student-pass-1"),
                        QStringLiteral("seed-student-device-01")));
        QCOMPARE(reply.status, 200);
        QVERIFY(!reply.json.value(QStringLiteral("access_token")).toString().isEmpty());
    }

    void adminAccountBindsFirstDevice()
    {
        // No device is passed here, so the account starts without one. The first sign-in below
        // binds it to the device it comes from, and the second, with the same password but another
        // device, is refused.
        QVERIFY(m_service.addAccount(QStringLiteral("admin-made@velarin.test"),
                                     QStringLiteral("made-1234"), QStringLiteral("Admin Made"),
                                     QStringLiteral("0790001111")));
        const QString device = freshDevice();
        QCOMPARE(m_client
                     .post(QStringLiteral("login"),
                           loginFields(QStringLiteral("admin-made@velarin.test"),
                                       QStringLiteral("made-1234"), device))
                     .status,
                 200);
        QCOMPARE(m_client
                     .post(QStringLiteral("login"),
                           loginFields(QStringLiteral("admin-made@velarin.test"),
                                       QStringLiteral("made-1234"), freshDevice()))
                     .status,
                 422);
    }

    // A released device takes another account; the released account binds to the next
    // device it signs in from.
    void releasedDeviceTakesAnotherAccount()
    {
        const Student first = signUp(m_client, QStringLiteral("released-a@velarin.test"));
        QVERIFY(!first.token.isEmpty());
        // Without this step the sign-up below would be refused under "mobile_id", as
        // oneAccountPerDevice shows for a device that is still bound.
        QVERIFY(m_service.releaseDevice(first.email));

        const ServiceReply second = m_client.post(
            QStringLiteral("register"), registerFields(QStringLiteral("released-b@velarin.test"),
                                                       QStringLiteral("pass-1234"), first.device));
        QCOMPARE(second.status, 200);
        QVERIFY(!second.json.value(QStringLiteral("access_token")).toString().isEmpty());

        // The device is the second account's now.
        const ServiceReply back = m_client.post(
            QStringLiteral("login"), loginFields(first.email, first.password, first.device));
        // The address and password are still right. The refusal comes from the device, which the
        // second account took by signing up.
        QCOMPARE(back.status, 422);
        QVERIFY(back.hasError(QStringLiteral("mobile_id")));
        const QString laptop = freshDevice();
        QCOMPARE(
            m_client.post(QStringLiteral("login"), loginFields(first.email, first.password, laptop))
                .status,
            200);
        // The sign-in from the laptop bound the account again, so yet another fresh device is
        // refused. A release allows one new binding and does not leave the account open to all
        // devices.
        QCOMPARE(m_client
                     .post(QStringLiteral("login"),
                           loginFields(first.email, first.password, freshDevice()))
                     .status,
                 422);

        // Releasing an address without an account must report failure, not pass as a release that
        // had nothing to do.
        QVERIFY(!m_service.releaseDevice(QStringLiteral("nobody-here@velarin.test")));
    }

    // Sends the same sign-in with demo mode off and then on, so the mode alone decides the
    // outcome. The mode is switched in the running service that the later tests also use, which is
    // why it is set back to off at the end.
    void demoAccountOnlyInDemoMode()
    {
        const Fields demo =
            loginFields(QStringLiteral("demo@velarin.test"), QStringLiteral("demo-device-0001"),
                        QStringLiteral("demo-device-0001"));
        QVERIFY(m_service.setDemo(false));
        // get() is given the path with its api/ prefix, while the post() calls name the path
        // without it.
        QVERIFY(!m_client.get(QStringLiteral("api/demo")).body.contains("true"));
        const ServiceReply off = m_client.post(QStringLiteral("login"), demo);
        QVERIFY(off.status >= 400 && off.status < 500);
        QVERIFY(!off.message().isEmpty());
        QVERIFY(!off.json.contains(QStringLiteral("access_token")));

        QVERIFY(m_service.setDemo(true));
        QVERIFY(m_client.get(QStringLiteral("api/demo")).body.contains("true"));
        const ServiceReply on = m_client.post(QStringLiteral("login"), demo);
        QCOMPARE(on.status, 200);
        QVERIFY(!on.json.value(QStringLiteral("access_token")).toString().isEmpty());
        QVERIFY(m_service.setDemo(false));
    }

    void profileUpdateRefusals()
    {
        const Student s = signUp(m_client, QStringLiteral("update-refused@velarin.test"));
        const Student other = signUp(m_client, QStringLiteral("update-other@velarin.test"));
        // A set of fields the service accepts, as its use at the end shows. The refusals before
        // that go through replaced(), which works on a copy, so each of them has exactly one bad
        // field.
        const Fields base{{QStringLiteral("name"), QStringLiteral("x")},
                          {QStringLiteral("email"), s.email},
                          {QStringLiteral("password"), QStringLiteral("pass-1234")},
                          {QStringLiteral("phone"), QStringLiteral("0791112233")}};
        // The other account exists just for this step: its address is in use, so taking it over
        // must be refused under "email".
        const ServiceReply taken =
            m_client.post(QStringLiteral("update/profile"),
                          replaced(base, QStringLiteral("email"), other.email), s.token);
        QCOMPARE(taken.status, 422);
        QVERIFY(taken.hasError(QStringLiteral("email")));
        const ServiceReply shortPassword = m_client.post(
            QStringLiteral("update/profile"),
            replaced(base, QStringLiteral("password"), QStringLiteral("123")), s.token);
        QVERIFY(shortPassword.hasError(QStringLiteral("password")));
        const ServiceReply badPhone =
            m_client.post(QStringLiteral("update/profile"),
                          replaced(base, QStringLiteral("phone"), QStringLiteral("12")), s.token);
        QVERIFY(badPhone.hasError(QStringLiteral("phone")));
        // Nothing was changed by the refused updates.
        QCOMPARE(m_client.post(QStringLiteral("login"), loginFields(s.email, s.password, s.device))
                     .status,
                 200);

        // A new password replaces the old one.
        QCOMPARE(m_client.post(QStringLiteral("update/profile"), base, s.token).status, 200);
        QCOMPARE(m_client
                     .post(QStringLiteral("login"),
                           loginFields(s.email, QStringLiteral("pass-1234"), s.device))
                     .status,
                 200);
    }

    // A new password ends every other sign-in of the account, so a token taken from another
    // computer stops working; the session that made the change keeps its token. A profile
    // change without a password, and other accounts, keep theirs.
    void passwordChangeEndsOtherSignIns_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("newPassword"); // empty: the profile keeps the password
        QTest::addColumn<bool>("othersEnd");
        // Kept apart from othersEnd because the session that makes a profile change survives it,
        // while a reset from outside belongs to no session and ends them all.
        QTest::addColumn<bool>("changerEnds");
        // Traced through the checks: the changer's token still gives 200, the second sign-in and
        // the sign-up token give 401, and the other account's token gives 200.
        QTest::newRow("new password") << "profile"
                                      << "changed-77" << true << false;
        QTest::newRow("profile, same password") << "profile" << QString() << false << false;
        QTest::newRow("reset by the admin command") << "admin"
                                                    << "reset-77" << true << true;
    }

    // One account gets three live tokens, from the sign-up and from two sign-ins on the same
    // device, and a second account gets one. After the change each token is tried on "me" and
    // compared with what the row expects.
    void passwordChangeEndsOtherSignIns()
    {
        QFETCH(QString, change);
        QFETCH(QString, newPassword);
        QFETCH(bool, othersEnd);
        QFETCH(bool, changerEnds);
        // Counts on across the rows, so each row works with two new accounts and no password or
        // token left by the row before.
        static int n = 0;
        ++n;
        const Student s = signUp(m_client, QStringLiteral("revoke%1@velarin.test").arg(n));
        const Student other =
            signUp(m_client, QStringLiteral("revoke-other%1@velarin.test").arg(n));
        // Gives an empty string when the sign-in is refused, because the missing token key reads
        // as empty. Callers test for that instead of a status.
        const auto signIn = [&](const QString& password) {
            return m_client.post(QStringLiteral("login"), loginFields(s.email, password, s.device))
                .json.value(QStringLiteral("access_token"))
                .toString();
        };
        const QString changer = signIn(s.password);
        const QString elsewhere = signIn(s.password);
        QVERIFY(!changer.isEmpty() && !elsewhere.isEmpty());

        if (change == QLatin1String("admin")) {
            // The address already has an account, so this call sets a new password on it instead
            // of making a new one. Name and phone are left out.
            QVERIFY(m_service.addAccount(s.email, newPassword));
        } else {
            // Sent with the changer's token, which makes that session the one that may go on. In
            // the row that keeps the password, newPassword is empty and the service must leave it
            // alone.
            const ServiceReply update =
                m_client.post(QStringLiteral("update/profile"),
                              {{QStringLiteral("name"), QStringLiteral("x")},
                               {QStringLiteral("email"), s.email},
                               {QStringLiteral("password"), newPassword},
                               {QStringLiteral("phone"), QStringLiteral("0791112233")}},
                              changer);
            QCOMPARE(update.status, 200);
        }
        const auto status = [&](const QString& token) {
            return m_client.post(QStringLiteral("me"), {}, token).status;
        };
        QCOMPARE(status(changer), changerEnds ? 401 : 200);
        QCOMPARE(status(elsewhere), othersEnd ? 401 : 200);
        QCOMPARE(status(s.token), othersEnd ? 401 : 200);
        // Guards against ending too much: a change in one account must not touch the tokens of
        // another.
        QCOMPARE(status(other.token), 200);
        // The password now in force signs in.
        QVERIFY(!signIn(newPassword.isEmpty() ? s.password : newPassword).isEmpty());
    }

    // Checks the answers alone: 200 without errors for the seeded student, 422 under "email" for
    // an address that has no account.
    void passwordRecovery()
    {
        const ServiceReply known =
            m_client.post(QStringLiteral("forget/password"),
                          {{QStringLiteral("email"), QStringLiteral("student@velarin.test")}});
        QCOMPARE(known.status, 200);
        QVERIFY(!known.json.contains(QStringLiteral("errors")));
        const ServiceReply unknown =
            m_client.post(QStringLiteral("forget/password"),
                          {{QStringLiteral("email"), QStringLiteral("ghost@velarin.test")}});
        QCOMPARE(unknown.status, 422);
        QVERIFY(unknown.hasError(QStringLiteral("email")));
    }

    void visitorOnProtectedPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        // Nine paths with two rows each make 18. The path is part of the row name, for example "me
        // no token", so a failure tells which path let the visitor in.
        for (const char* path :
             {"me", "update/profile", "logout", "my/courses", "my/materials", "check/subscription",
              "buy/course", "buy/material", "get/material/videos"}) {
            QTest::addRow("%s no token", path) << path << QString();
            QTest::addRow("%s unknown token", path) << path << QStringLiteral("not-a-real-token");
        }
    }

    void visitorOnProtectedPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, token);
        // All paths get the same single field, although update/profile, for one, takes others. The
        // 401 is expected all the same, so the token has to be checked before the fields.
        const ServiceReply reply =
            m_client.post(path, {{QStringLiteral("course_id"), QStringLiteral("1")}}, token);
        QCOMPARE(reply.status, 401);
        QCOMPARE(reply.message(), QStringLiteral("Unauthenticated."));
    }

    void publicPathsIgnoreTokens_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* path : {"categories", "countries", "home", "news", "quizzes"})
            QTest::newRow(path) << path;
    }

    void publicPathsIgnoreTokens()
    {
        QFETCH(QString, path);
        const ServiceReply visitor = m_client.post(path);
        // On these paths a token that is not valid must be ignored and not refused: the visitor
        // gets the same page as without one.
        const ServiceReply badToken =
            m_client.post(path, {}, QStringLiteral("stale-or-forged-token"));
        QCOMPARE(visitor.status, 200);
        QCOMPARE(badToken.status, 200);
        // The bodies are compared byte for byte, so an answer on these paths must not hold
        // anything that changes from request to request, such as the current time.
        QCOMPARE(badToken.body, visitor.body);
    }

    void tokensAreStoredHashed()
    {
        const Student s = signUp(m_client, QStringLiteral("hashed@velarin.test"));
        // Reads the raw file while the service is running, without going through SQL, so a token
        // in clear text would be found in whatever table or column it was.
        QFile db(m_service.databasePath());
        QVERIFY(db.open(QIODevice::ReadOnly));
        const QByteArray bytes = db.readAll();
        // In write-ahead mode SQLite puts new commits into this side file first and copies them to
        // the main file later. The sign-up just made may be there alone, so both files are
        // searched.
        QFile wal(m_service.databasePath() + QStringLiteral("-wal"));
        // Without such a file the array stays empty and the search in it finds nothing, leaving
        // the main file to decide.
        const QByteArray walBytes = wal.open(QIODevice::ReadOnly) ? wal.readAll() : QByteArray();
        // An empty token counts as contained in any data, so a sign-up that failed makes this
        // check fail instead of passing unnoticed.
        QVERIFY(!bytes.contains(s.token.toUtf8()) && !walBytes.contains(s.token.toUtf8()));
        QVERIFY(!bytes.contains("pass-1234") && !walBytes.contains("pass-1234"));
        QVERIFY(!m_service.log().contains(s.token));
    }
};

// Supplies main(). The moc output is included below it because the Q_OBJECT class is declared in
// this .cpp and not in a header.
QTEST_MAIN(TestServiceAccounts)
#include "tst_service_accounts.moc"
