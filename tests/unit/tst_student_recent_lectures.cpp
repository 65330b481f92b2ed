// The continue-watching list: order, limit, what survives a restart, and files it must not
// trust.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "student/recent_lectures.h"

using namespace velarin;

namespace {

// Every field but the subject's name is built from the arguments, so two calls with the same
// arguments give equal entries. A subject of 0 makes an entry the list is expected to refuse.
RecentLecture lecture(int id, int subject = 7)
{
    return {.lectureId = id,
            .lectureName = QStringLiteral("المحاضرة %1").arg(id),
            .videoCode = QStringLiteral("code%1").arg(id),
            .subject = {.id = subject, .name = QStringLiteral("التشريح")}};
}

// The ids in the list's own order, newest first, so one comparison checks order, length and
// duplicates together.
QList<int> ids(const RecentLectures& recent)
{
    QList<int> out;
    for (const RecentLecture& entry : recent.entries())
        out << entry.lectureId;
    return out;
}

} // namespace

class TestCoreRecentLectures : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("student/recent.json")); }

private Q_SLOTS:
    // One temporary folder serves every test function, so a list saved by the test before would
    // otherwise be read by the next.
    void init() { QFile::remove(path()); }

    void newestFirstOnceAndAtMostSix()
    {
        RecentLectures recent(path());
        QSignalSpy changed(&recent, &RecentLectures::changed);
        // Eight lectures go in and six stay: 1 and 2, the oldest, fall off the end.
        for (int id = 1; id <= 8; ++id)
            recent.record(lecture(id));
        QCOMPARE(ids(recent), (QList<int>{8, 7, 6, 5, 4, 3}));
        // Opened again: moved to the front, not listed twice.
        recent.record(lecture(5));
        // 5 leaves the fourth place for the first. The length stays six, so 3 is not pushed out.
        QCOMPARE(ids(recent), (QList<int>{5, 8, 7, 6, 4, 3}));
        // The same lecture again on top: nothing changes.
        const qsizetype before = changed.size();
        recent.record(lecture(5));
        // Measured against the count just before, so the test does not depend on how many signals
        // the earlier records sent.
        QCOMPARE(changed.size(), before);
        // Without an id there is nothing to open again.
        recent.record(lecture(0));
        // A lecture id alone is not enough: 9 is a usable one, but its subject id is 0.
        recent.record(lecture(9, 0));
        QCOMPARE(ids(recent), (QList<int>{5, 8, 7, 6, 4, 3}));
        recent.remove(8);
        QCOMPARE(ids(recent), (QList<int>{5, 7, 6, 4, 3}));
    }

    void keptAcrossARestartAndGoneWhenCleared()
    {
        {
            // The inner scope ends this list before the next one reads the file, as a restart
            // would.
            RecentLectures recent(path());
            recent.record(lecture(1));
            recent.record(lecture(2, 9));
        }
        RecentLectures again(path());
        QCOMPARE(ids(again), (QList<int>{2, 1}));
        // Compares the entry and not just its id, so a field lost on the way through the file
        // shows up here.
        QCOMPARE(again.entries().first(), lecture(2, 9));
        QSignalSpy changed(&again, &RecentLectures::changed);
        again.clear();
        QCOMPARE(changed.size(), 1);
        QVERIFY(again.entries().isEmpty());
        // Clearing removes the file itself; it does not leave an empty list behind.
        QVERIFY(!QFile::exists(path()));
        QVERIFY(RecentLectures(path()).entries().isEmpty());
    }

    void untrustedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<int>>("expected");
        const QByteArray good =
            R"({"id":1,"name":"a","videoCode":"c","subjectId":2,"subjectName":"s"})";
        QTest::newRow("not JSON") << QByteArray("{\"recentLectures\":1,") << QList<int>{};
        QTest::newRow("empty") << QByteArray() << QList<int>{};
        QTest::newRow("another format")
            << QByteArray(R"({"recentLectures":2,"lectures":[)" + good + "]}") << QList<int>{};
        QTest::newRow("a list at the top") << QByteArray("[" + good + "]") << QList<int>{};
        // Each bad entry breaks one thing: an id as text, a fractional id, a number as name, a
        // negative subject, an id too large for an int, and two values that are not objects. The
        // good entry stands at both ends, so reading must go on past the bad ones and still list
        // id 1 once.
        QTest::newRow("bad entries skipped")
            << QByteArray(
                   R"({"recentLectures":1,"lectures":[)" + good +
                   R"(,{"id":"3","name":"a","videoCode":"c","subjectId":2,"subjectName":"s"},)"
                   R"({"id":4.5,"name":"a","videoCode":"c","subjectId":2,"subjectName":"s"},)"
                   R"({"id":5,"name":7,"videoCode":"c","subjectId":2,"subjectName":"s"},)"
                   R"({"id":6,"name":"a","videoCode":"c","subjectId":-2,"subjectName":"s"},)"
                   R"({"id":1e12,"name":"a","videoCode":"c","subjectId":2,"subjectName":"s"},)"
                   R"(17,null,)" +
                   good + "]}")
            << QList<int>{1};
    }

    void untrustedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<int>, expected);
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        RecentLectures recent(path());
        QCOMPARE(ids(recent), expected);
        // A new entry replaces the file with a readable one.
        recent.record(lecture(3));
        // The new lecture goes ahead of what was believed: {3} after a file that was refused
        // whole, {3, 1} after the one with bad entries.
        QCOMPARE(ids(RecentLectures(path())), QList<int>{3} + expected);
    }
};

QTEST_GUILESS_MAIN(TestCoreRecentLectures)
#include "tst_student_recent_lectures.moc"
