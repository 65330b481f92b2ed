// The saved replies of the signed-in student: what is saved comes back, nothing of one
// login is shown to another, and a damaged or strange file is ignored with a log line.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "api/saved_replies.h"
#include "core/session.h"

using namespace velarin;

namespace {

// The same arguments give equal entries, which the comparisons after loading rely on. The price
// has a fraction, so storing it as a whole number would show.
CatalogueEntry course(int id, const QString& name)
{
    CatalogueEntry c;
    c.id = id;
    c.name = name;
    c.price = 12.5;
    c.img = QStringLiteral("http://127.0.0.1:1/images/%1.jpg").arg(id);
    return c;
}

// Built from fixed values only, so a second call gives the expected value for what the first one
// saved.
HomeModel home()
{
    HomeModel h;
    h.slider = QStringList{QStringLiteral("http://127.0.0.1:1/images/s1.jpg")};
    InfoModel info;
    info.recordingVideo = QStringLiteral("abc123");
    h.info = info;
    return h;
}

MaterialModel material(int id)
{
    MaterialModel m;
    m.id = id;
    // Differs from the id, so that mixing up the two shows: material(3) has id 3 and materialId
    // 103.
    m.materialId = id + 100;
    // Arabic letters and quotation marks in one text test both the encoding and the JSON escaping.
    m.material = QString::fromUtf8("علم التشريح \"%1\"").arg(id);
    return m;
}

} // namespace

// Checks SavedReplies against real files in a temporary folder. The tests share one session, and
// since a SavedReplies follows that session's current token, changing m_session.token is enough to
// act as another login on an object already built.
class TestApiSavedStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Session m_session;

    // A folder inside the temporary one, so tests can remove it, or check that it was never made,
    // while m_dir itself stays.
    QString savedDir() const { return m_dir.filePath(QStringLiteral("saved")); }

    // Saves every part for the signed-in student.
    void saveAll(SavedReplies& saved)
    {
        saved.saveHome(home());
        saved.saveCategories({course(1, QStringLiteral("Medicine")), course(2, QString())});
        saved.saveMyCourses({course(7, QString::fromUtf8("الجراحة, الجزء #2"))});
        saved.saveMyMaterials({material(3), material(4)});
    }

    // Edits the saved file in place as JSON. A QVERIFY in here returns from this helper alone: the
    // test is marked as failed, but its remaining lines still run.
    static void rewrite(const QString& path, const std::function<void(QJsonObject&)>& edit)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
        // The same QFile is opened again for writing, and opening a file that is still open fails.
        file.close();
        edit(saved);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(saved).toJson());
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so each starts with no
    // folder and with student A signed in.
    void init()
    {
        QDir(savedDir()).removeRecursively();
        m_session = Session();
        m_session.token = QStringLiteral("1|token-of-student-a");
    }

    void roundTrip()
    {
        SavedReplies saved(m_session, savedDir());
        // Nothing was saved yet: a missing file loads as empty data and is not an error.
        QVERIFY(saved.load().isEmpty());
        saveAll(saved);
        // A later reply replaces only its own part.
        saved.saveCategories({course(9, QStringLiteral("Dentistry"))});

        // Loaded through a new object, so the data has to come from the file and not from anything
        // the first one holds in memory.
        const SavedData data = SavedReplies(m_session, savedDir()).load();
        QCOMPARE(data.home, std::optional(home()));
        // Only course 9 is left: the later list replaces courses 1 and 2 and is not merged with
        // them.
        QCOMPARE(data.categories, std::optional(QList{course(9, QStringLiteral("Dentistry"))}));
        QCOMPARE(data.myCourses,
                 std::optional(QList{course(7, QString::fromUtf8("الجراحة, الجزء #2"))}));
        QCOMPARE(data.myMaterials, std::optional(QList{material(3), material(4)}));

        // The file is named and filled without the token in the clear.
        const QString file = saved.currentFile();
        QVERIFY(file.startsWith(savedDir()));
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray text = raw.readAll();
        QVERIFY(!text.contains("token-of-student-a"));
        QVERIFY(!file.contains(QStringLiteral("token")));
        // Nothing but the file itself is left beside it (the temporary was renamed over it).
        QCOMPARE(QDir(savedDir()).entryList(QDir::Files | QDir::Hidden).size(), qsizetype(1));
    }

    void visitorSavesNothing()
    {
        m_session.token.clear();
        SavedReplies saved(m_session, savedDir());
        saveAll(saved);
        // Without a token not even the folder is created.
        QVERIFY(!QDir(savedDir()).exists());
        QVERIFY(saved.load().isEmpty());
    }

    void otherLoginSeesNothing()
    {
        SavedReplies saved(m_session, savedDir());
        saveAll(saved);
        const QString fileOfA = saved.currentFile();

        m_session.token = QStringLiteral("2|token-of-student-b");
        // The file is chosen from the current token at each call, so the same object now points to
        // another one.
        QVERIFY(saved.currentFile() != fileOfA);
        QVERIFY(saved.load().isEmpty());

        // A's file put in B's place names A inside: ignored.
        QVERIFY(QFile::copy(fileOfA, saved.currentFile()));
        // Has to be set before the load that logs the line. Qt Test also fails the test if the
        // expected message never comes, so this checks the logging too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("another login")));
        QVERIFY(saved.load().isEmpty());
    }

    void clearRemovesEveryStudentsFile()
    {
        SavedReplies saved(m_session, savedDir());
        saveAll(saved);
        m_session.token = QStringLiteral("2|token-of-student-b");
        saveAll(saved);
        // Called while B is signed in, yet A's file must go as well, which the load under A's
        // token below confirms.
        saved.clear();
        QVERIFY(!QDir(savedDir()).exists());
        QVERIFY(saved.load().isEmpty());
        m_session.token = QStringLiteral("1|token-of-student-a");
        QVERIFY(saved.load().isEmpty());
        saved.clear(); // nothing left: still fine
    }

    void damagedFileIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the saved file, edited
        QTest::addColumn<QString>("key");        // the edited key ("" = none)
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<bool>("homeKept"); // the other parts still load

        const QJsonValue none;
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"velarin-saved-re") << QString()
                                  << none << "not a JSON object" << false;
        // The length is given because the content starts with a zero byte, where a plain C string
        // would end.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12) << QString() << none
                                << "not a JSON object" << false;
        QTest::newRow("a list") << QByteArray("[1, 2]") << QString() << none << "not a JSON object"
                                << false;
        // Holds one space, because a content of no bytes tells the test to edit the saved file
        // instead.
        QTest::newRow("empty file")
            << QByteArray(" ") << QString() << none << "not a JSON object" << false;
        QTest::newRow("newer version")
            << QByteArray() << "version" << QJsonValue(2) << "another format or version" << false;
        // The version has to be a JSON number; the same digit as text is refused.
        QTest::newRow("version as text")
            << QByteArray() << "version" << QJsonValue("1") << "another format or version" << false;
        QTest::newRow("another format") << QByteArray() << "format" << QJsonValue("settings")
                                        << "another format or version" << false;
        // QJsonValue() is null and not undefined, so the key stays in the file with a null value.
        QTest::newRow("no student")
            << QByteArray() << "student" << QJsonValue() << "another login" << false;
        // Damage inside one part costs that part alone, while a wrong format, version or student
        // in the rows above drops the whole file.
        QTest::newRow("categories not a list")
            << QByteArray() << "categories" << QJsonValue(QJsonObject{{"id", 1}})
            << "saved categories ignored" << true;
        QTest::newRow("own course with a text id")
            << QByteArray() << "myCourses" << QJsonValue(QJsonArray{QJsonObject{{"id", "seven"}}})
            << "saved myCourses ignored" << true;
    }

    void damagedFileIsIgnored()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, logged);
        QFETCH(bool, homeKept);

        SavedReplies saved(m_session, savedDir());
        saveAll(saved);
        if (content.isEmpty()) {
            rewrite(saved.currentFile(), [&](QJsonObject& object) {
                if (value.isUndefined())
                    object.remove(key);
                else
                    object.insert(key, value);
            });
        } else {
            QFile file(saved.currentFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
        const SavedData data = saved.load();
        // Home and materials are edited by no row, so they stand for the untouched parts: both
        // load, or the whole file was refused.
        QCOMPARE(data.home.has_value(), homeKept);
        QCOMPARE(data.myMaterials.has_value(), homeKept);
        if (!key.isEmpty() && homeKept) {
            // The edited part itself must be missing. The choice knows two keys only, so a row
            // that damages another part and keeps home needs its own case here.
            QVERIFY(!(key == u"categories" ? data.categories : data.myCourses).has_value());
        }

        // The next good reply replaces the damaged file.
        saved.saveCategories({course(5, QStringLiteral("Pharmacy"))});
        QCOMPARE(saved.load().categories,
                 std::optional(QList{course(5, QStringLiteral("Pharmacy"))}));
    }
};

QTEST_GUILESS_MAIN(TestApiSavedStore)
#include "tst_api_saved_store.moc"
