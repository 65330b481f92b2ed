// The watched lectures per subject: marks, lecture counts learnt from a fetched list, what
// survives a restart, clearing, and files it must not trust.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "student/watched_lectures.h"

using namespace velarin;

namespace {

// What is known of subjects 2 and 7, among lectures 1-3 and 101-104:
// "7:101,102/3" (watched / lecture count, "?" when unknown), subjects separated by " ".
QString summary(const WatchedLectures& watched)
{
    // Subjects and lectures are probed in a fixed ascending order, so the text doesn't depend on
    // how the marks are stored or on the order they were made in.
    QStringList out;
    for (const int subject : {2, 7}) {
        QStringList ids;
        for (const int lecture : {1, 2, 3, 101, 102, 103, 104}) {
            if (watched.isWatched(subject, lecture))
                ids << QString::number(lecture);
        }
        const std::optional<int> count = watched.lectureCount(subject);
        // A subject is left out only when it has neither a probed mark nor a count. A known count
        // of zero still prints, as "2:/0", which keeps it apart from an unknown one.
        if (ids.isEmpty() && !count)
            continue;
        QString entry = QStringLiteral("%1:%2/%3")
                            .arg(QString::number(subject), ids.join(QLatin1Char(',')),
                                 count ? QString::number(*count) : QStringLiteral("?"));
        // The count agrees with the marks, or the summary says otherwise.
        if (watched.watchedCount(subject) != ids.size())
            entry += QStringLiteral(" (counted %1)").arg(watched.watchedCount(subject));
        out << entry;
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

// Each test builds its own WatchedLectures on the same path, and a second object on that path
// plays the part of the next start. State passes between objects only through the file.
class TestCoreWatchedLectures : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // QTemporaryDir creates only the top folder, so the "student" folder doesn't exist until
    // something makes it.
    QString path() const { return dir.filePath(QStringLiteral("student/watched.json")); }

private Q_SLOTS:
    // Runs before each test and each data row, so no marks carry over. Removing a file that isn't
    // there just returns false.
    void init() { QFile::remove(path()); }

    void marksAndLectureCounts()
    {
        WatchedLectures watched(path());
        QSignalSpy changed(&watched, &WatchedLectures::changed);
        watched.mark(7, 101);
        watched.mark(7, 102);
        watched.mark(2, 1);
        QCOMPARE(changed.size(), 3);
        QCOMPARE(summary(watched), QStringLiteral("2:1/? 7:101,102/?"));
        // Marked once; a lecture of another subject is not this one's.
        watched.mark(7, 101);
        // Ids of zero or below are ignored: neither this call nor the next emits changed.
        watched.mark(0, 5);
        watched.mark(7, -1);
        QCOMPARE(changed.size(), 3);
        QVERIFY(!watched.isWatched(2, 101));

        // The fetched list gives the count; a mark of a lecture no longer listed goes.
        watched.learnLectures(7, {101, 103, 104, 104});
        // The list has four entries but 104 appears twice, so the count is 3. Lecture 102 isn't in
        // it and loses its mark, while subject 2 is untouched.
        QCOMPARE(summary(watched), QStringLiteral("2:1/? 7:101/3"));
        // The new count and the dropped mark are announced by one signal together.
        QCOMPARE(changed.size(), 4);
        // The same lectures in another order and without the duplicate are no change, so nothing
        // is emitted.
        watched.learnLectures(7, {104, 103, 101});
        QCOMPARE(changed.size(), 4);
        watched.mark(7, 103);
        QCOMPARE(summary(watched), QStringLiteral("2:1/? 7:101,103/3"));
        // A subject without lectures has a count of none watched.
        watched.learnLectures(2, {});
        QCOMPARE(summary(watched), QStringLiteral("2:/0 7:101,103/3"));
        // A subject never mentioned has no count at all, rather than zero, yet its number of
        // watched lectures is 0.
        QCOMPARE(watched.lectureCount(9), std::nullopt);
        QCOMPARE(watched.watchedCount(9), 0);
    }

    void keptAcrossARestartAndGoneWhenCleared()
    {
        {
            // The inner scope destroys this object before the next one reads the path, so the
            // learnt count and both marks must have reached the file by then.
            WatchedLectures watched(path());
            watched.learnLectures(7, {101, 102, 103});
            watched.mark(7, 102);
            watched.mark(2, 3);
        }
        WatchedLectures again(path());
        QCOMPARE(summary(again), QStringLiteral("2:3/? 7:102/3"));
        // The spy starts after loading, so the single signal counted below comes from clear().
        QSignalSpy changed(&again, &WatchedLectures::changed);
        again.clear();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(summary(again), QString());
        QVERIFY(!QFile::exists(path()));
        QCOMPARE(summary(WatchedLectures(path())), QString());
        // Nothing to clear: nothing changes.
        again.clear();
        QCOMPARE(changed.size(), 1);
    }

    void untrustedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // Read from an accepted file, this entry gives "7:101,102/3". An empty expectation in a
        // row that contains it therefore means the file was refused as a whole.
        const QByteArray good = R"({"id":7,"watched":[101,102],"lectureCount":3})";
        QTest::newRow("not JSON") << QByteArray(R"({"watchedLectures":1,)") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("another format")
            << QByteArray(R"({"watchedLectures":2,"subjects":[)" + good + "]}") << QString();
        QTest::newRow("a list at the top") << QByteArray("[" + good + "]") << QString();
        QTest::newRow("subjects not a list")
            << QByteArray(R"({"watchedLectures":1,"subjects":)" + good + "}") << QString();
        QTest::newRow("too long") << QByteArray(R"({"watchedLectures":1,"subjects":[)" + good +
                                                "," + QByteArray(5 * 1024 * 1024, ' ') + "]}")
                                  << QString();
        // Entries with a text or fractional id, a watched value that isn't a list, or no object at
        // all are passed over. A second entry for 7 adds nothing, so 104 is absent. The last entry
        // keeps only 1 and 3 from its list, and its negative count becomes unknown.
        QTest::newRow("bad entries skipped")
            << QByteArray(R"({"watchedLectures":1,"subjects":[)" + good +
                          R"(,{"id":"2","watched":[1]},{"id":2.5,"watched":[1]},)"
                          R"({"id":2,"watched":"1"},{"id":7,"watched":[104]},17,null,)"
                          R"({"id":2,"watched":[1,"2",-3,2.5,1e12,null,3],"lectureCount":-4}]})")
            << QStringLiteral("2:1,3/? 7:101,102/3");
        // Two marks can't fit a count of 1, so the count is dropped and the marks stay. A count of
        // 0 with no marks is consistent and is kept.
        QTest::newRow("more watched than listed")
            << QByteArray(
                   R"({"watchedLectures":1,"subjects":[{"id":7,"watched":[101,102],"lectureCount":1},)"
                   R"({"id":2,"watched":[],"lectureCount":0}]})")
            << QStringLiteral("2:/0 7:101,102/?");
        // The text "3" and the number 1e9 are both treated as unknown. With no marks either,
        // nothing remains to summarise.
        QTest::newRow("counts that are not counts")
            << QByteArray(
                   R"({"watchedLectures":1,"subjects":[{"id":7,"watched":[],"lectureCount":"3"},)"
                   R"({"id":2,"watched":[],"lectureCount":1e9}]})")
            << QString();
    }

    void untrustedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        // The test writes the file before any WatchedLectures exists, so it has to create the
        // folder itself.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the content to disk before the constructor below reads it.
        file.close();
        WatchedLectures watched(path());
        QCOMPARE(summary(watched), expected);
        // A new mark replaces the file with a readable one that keeps what was believed.
        watched.mark(7, 104);
        WatchedLectures again(path());
        QCOMPARE(summary(again), summary(watched));
        // Checked separately, because the two summaries would also agree if both objects lacked
        // the new mark.
        QVERIFY(again.isWatched(7, 104));
    }
};

QTEST_GUILESS_MAIN(TestCoreWatchedLectures)
#include "tst_student_watched_lectures.moc"
