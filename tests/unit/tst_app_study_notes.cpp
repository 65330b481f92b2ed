// The app's context reads the student's notes once the student is known and drops them when
// the student leaves (a logout, the service's sign-out), while the watched marks are cleared:
// the next student on the install sees none of them, the same student finds them again.
#include <QDir>
#include <QStandardPaths>
#include <QtTest>

#include "api/http_manager.h"
#include "app/app_context.h"
#include "core/preferences.h"
#include "fixture_server.h"
#include "state/home_bloc.h"
#include "student/study_notes.h"
#include "student/watched_lectures.h"

using namespace velarin;

using namespace std::chrono_literals;

namespace {

enum class Leave { Logout, SignedOutByService };

const SubjectRef kSubject{7, QStringLiteral("علم التشريح")};
const LectureRef kLecture{101, QStringLiteral("القلب")};

QStringList texts(const StudyNotes& notes)
{
    QStringList out;
    for (const StudyNote& note : notes.all())
        out << note.text;
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Leave)

class TstAppStudyNotes : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<AppContext> context;

    void signIn(int studentId)
    {
        LoginModel student;
        student.id = studentId;
        student.name = QStringLiteral("Student %1").arg(studentId);
        context->homeBloc().add(OnLogin{student});
        QTRY_COMPARE(context->studyNotes().studentId(), studentId);
    }

    void leave(Leave how)
    {
        if (how == Leave::Logout)
            context->homeBloc().add(OnLogout{});
        else
            Q_EMIT context->httpManager().signedOut();
        QTRY_COMPARE(context->studyNotes().studentId(), 0);
    }

    // A run of the app over this install.
    void startApp()
    {
        context.reset();
        Preferences::init();
        server = std::make_unique<FixtureServer>();
        server->setFallback(FixtureResponse::json(200, R"({"status":"success","data":[]})"));
        AppConfig config;
        config.serviceRoot = server->url();
        config.probePort = server->port();
        config.requestTimeoutSeconds = 2;
        config.keychainService = QStringLiteral("velarin-test-study-notes");
        context = std::make_unique<AppContext>(config);
    }

private Q_SLOTS:
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        startApp();
    }

    void cleanup()
    {
        context.reset();
        server.reset();
    }

    void notesFollowTheSignedInStudent_data()
    {
        QTest::addColumn<Leave>("how");
        QTest::newRow("logout") << Leave::Logout;
        QTest::newRow("signed out by the service") << Leave::SignedOutByService;
    }

    void notesFollowTheSignedInStudent()
    {
        QFETCH(Leave, how);
        StudyNotes& notes = context->studyNotes();
        QCOMPARE(notes.studentId(), 0);

        signIn(11);
        QVERIFY(notes.add(kSubject, kLecture, 75s, QStringLiteral("first student's")) > 0);
        context->watchedLectures().mark(kSubject.id, kLecture.id);
        leave(how);
        QCOMPARE(texts(notes), QStringList());
        // Unlike the watched marks, which go with the student.
        QVERIFY(!context->watchedLectures().isWatched(kSubject.id, kLecture.id));

        signIn(22);
        QCOMPARE(texts(notes), QStringList());
        QVERIFY(notes.add(kSubject, kLecture, 80s, QStringLiteral("second student's")) > 0);
        leave(how);

        signIn(11);
        QCOMPARE(texts(notes), QStringList{QStringLiteral("first student's")});
        // Another student signing in straight after drops the first one's notes.
        signIn(22);
        QCOMPARE(texts(notes), QStringList{QStringLiteral("second student's")});
    }

    void keptForTheNextRunOfTheApp()
    {
        signIn(11);
        context->studyNotes().add(kSubject, kLecture, 75s, QStringLiteral("kept"));
        startApp();
        QCOMPARE(context->studyNotes().studentId(), 0);
        signIn(11);
        QCOMPARE(texts(context->studyNotes()), QStringList{QStringLiteral("kept")});
    }
};

QTEST_MAIN(TstAppStudyNotes)
#include "tst_app_study_notes.moc"
