// Catalogue, site content, pictures, pages and media, as the client reaches them.
#include "service_fixture.h"
#include "service_process.h"

#include <QImage>
#include <QtTest>

using namespace velarin;

// Walks the read side of one running service the way the client does: categories, countries,
// courses and subjects, then the home data, news, quizzes, pictures, video pages and media. One
// service process and one client serve all the tests, so accounts and purchases made by one test
// are still there for the next. Most tests take a path or code out of a JSON reply and then fetch
// it, so a link that leads nowhere fails as surely as a bad field. Lecture codes need an owner, so
// a private helper signs up a student and buys a subject before it reads one.
class TestServiceSite : public QObject
{
    Q_OBJECT

    ServiceProcess m_service;
    // Must stay declared after m_service: members are initialised in declaration order, and root()
    // is called on the service here.
    ServiceClient m_client{m_service.root()};

    // Returns the video code of the first lecture of the first subject, or an empty string when
    // the course has no subjects or the subject no lectures. Each call that finds a subject signs
    // up another student and spends a fresh purchase code, so callers should keep the result
    // instead of calling again.
    QString firstLectureCode()
    {
        const QJsonArray subjects = firstCourse(m_client).subjects;
        if (subjects.isEmpty())
            return {};
        // The counter goes up before use, so the first student is viewer1 and the second viewer2.
        // A repeated call therefore never signs up the same e-mail twice on the shared service.
        const Student s =
            signUp(m_client, QStringLiteral("viewer%1@velarin.test").arg(++m_viewers));
        // Lectures are for owners: buy the first subject to read its codes.
        const qint64 subject = subjects.first()[QStringLiteral("id")].toInteger();
        const QString code = m_service.issueCodes(QStringLiteral("material"), int(subject)).first();
        // The purchase has to come before the lecture request and use the same token, because
        // ownership belongs to the signed-in student.
        m_client.post(QStringLiteral("buy/material"),
                      {{QStringLiteral("material_id"), QString::number(subject)},
                       {QStringLiteral("code"), code}},
                      s.token);
        const QJsonArray lectures =
            m_client
                .post(QStringLiteral("get/material/videos"),
                      {{QStringLiteral("material_id"), QString::number(subject)}}, s.token)
                .data()
                .toArray();
        return lectures.isEmpty() ? QString()
                                  : lectures.first()[QStringLiteral("video_code")].toString();
    }
    // Number of students signed up so far by firstLectureCode().
    int m_viewers = 0;

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so a service that did not start is
    // reported once and not by each test.
    void initTestCase() { QVERIFY(m_service.isRunning()); }

    void categoriesHaveEverySpecialKind()
    {
        const QJsonArray categories = list(m_client, QStringLiteral("categories"));
        QSet<QString> types;
        int catalogue = 0;
        for (const QJsonValue& c : categories) {
            types << c[QStringLiteral("type")].toString();
            // The anchors demand a hash and exactly six hex digits: #1a2B3c passes, #fff and
            // #1a2B3c00 do not.
            QVERIFY(QRegularExpression(QStringLiteral("^#[0-9A-Fa-f]{6}$"))
                        .match(c[QStringLiteral("color")].toString())
                        .hasMatch());
            QVERIFY(!c[QStringLiteral("name")].toString().isEmpty());
            // The range is the Unicode Arabic block, and a single character from it anywhere in
            // the name is enough to fail.
            if (c[QStringLiteral("name")].toString().contains(
                    QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))))
                QFAIL("dashboard category names are English texts");
            ++catalogue;
        }
        // Other types may be present too; the second argument prints which kind is missing.
        for (const char* kind : {"news", "quiz", "about", "contact", "howto"})
            QVERIFY2(types.contains(QLatin1String(kind)), kind);
        // Counts all rows, the special ones included. A row has one type, so the five kinds above
        // take at least five rows, and this asks for at least one more.
        QVERIFY(catalogue > 5);
    }

    void drillDownReachesSubjects()
    {
        const QJsonArray countries = list(m_client, QStringLiteral("countries"),
                                          {{QStringLiteral("category_id"), QStringLiteral("-1")}});
        // Also guards first() below, which needs a list that is not empty: a failed check returns
        // from the test at once.
        QVERIFY(countries.size() >= 3);
        // The first country is the local one (id 1), which the client's global list drops.
        QCOMPARE(countries.first()[QStringLiteral("id")].toInteger(), 1);
        const CourseChoice course = firstCourse(m_client);
        QVERIFY(course.courseId > 0);
        QVERIFY(!course.subjects.isEmpty());
        for (const QJsonValue& subject : course.subjects) {
            // Subjects must point back to the course they were listed under.
            QCOMPARE(subject[QStringLiteral("course_id")].toInteger(), course.courseId);
            QVERIFY(subject[QStringLiteral("price")].toDouble() > 0);
        }
        // The by-course path answers the same list, also with category -1.
        const QJsonArray byCourse =
            list(m_client, QStringLiteral("materials/by/course"),
                 {{QStringLiteral("course_id"), QString::number(course.courseId)},
                  {QStringLiteral("country_id"), QStringLiteral("1")},
                  {QStringLiteral("university_id"), QStringLiteral("1")},
                  {QStringLiteral("level_id"), QStringLiteral("1")},
                  {QStringLiteral("category_id"), QStringLiteral("-1")}});
        // Array equality covers the order and all fields of each subject, not just the ids.
        QCOMPARE(byCourse, course.subjects);
    }

    void homeHasSliderAndEveryInfoKey()
    {
        const QJsonObject home = m_client.post(QStringLiteral("home")).data().toObject();
        const QJsonArray slider = home.value(QStringLiteral("slider")).toArray();
        QVERIFY(!slider.isEmpty());
        for (const QJsonValue& entry : slider) {
            const QUrl url(entry.toString());
            QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
            // QUrl::port() gives -1 when the URL names no port, so slider links must carry the
            // service's port explicitly.
            QCOMPARE(url.port(), m_service.port());
            const ServiceReply picture = m_client.get(url.toString());
            QCOMPARE(picture.status, 200);
            QVERIFY(picture.header("Content-Type").startsWith("image"));
        }
        const QJsonObject info = home.value(QStringLiteral("info")).toObject();
        // Only the presence of the key is checked; a null value passes.
        for (const char* key : {"id",
                                "site_name",
                                "site_description",
                                "end_year",
                                "phone",
                                "email",
                                "address",
                                "site_logo",
                                "site_icon",
                                "facebook",
                                "twitter",
                                "instagram",
                                "linkedin",
                                "youtube",
                                "whatsapp",
                                "recording_video",
                                "one_signal_app_id",
                                "one_signal_auth",
                                "created_at",
                                "updated_at"})
            QVERIFY2(info.contains(QLatin1String(key)), key);
        // Contact links lead to loopback pages of this service.
        const ServiceReply telegram =
            m_client.get(info.value(QStringLiteral("linkedin")).toString());
        QCOMPARE(telegram.status, 200);
        QVERIFY(telegram.header("Content-Type").startsWith("text/html"));
        // The value of recording_video is a bare code, not a link, so the path is built around it.
        const ServiceReply embed = m_client.get(
            QStringLiteral("embed/") + info.value(QStringLiteral("recording_video")).toString());
        QCOMPARE(embed.status, 200);
        QVERIFY(embed.body.contains("<video"));
    }

    void newsAndQuizzes()
    {
        const QJsonArray news = list(m_client, QStringLiteral("news"),
                                     {{QStringLiteral("paginate"), QStringLiteral("false")}});
        QVERIFY(news.size() >= 3);
        // These flags prove that the list held each sort of item; without them, a branch of the
        // loop that never ran would pass unnoticed.
        bool withPicture = false, without = false, inlinePicture = false;
        for (const QJsonValue& item : news) {
            QVERIFY(!item[QStringLiteral("title")].toString().isEmpty());
            QVERIFY(item[QStringLiteral("content")].toString().contains(QLatin1Char('<')));
            // A null or absent img counts as an item without a picture.
            if (item[QStringLiteral("img")].isString()) {
                withPicture = true;
                QCOMPARE(m_client.get(item[QStringLiteral("img")].toString()).status, 200);
            } else {
                without = true;
            }
            // Takes the first src attribute of the content, up to its closing quote: src="a.png"
            // gives a.png. Later ones in the same item are not fetched.
            const auto m = QRegularExpression(QStringLiteral("src=\"([^\"]+)\""))
                               .match(item[QStringLiteral("content")].toString());
            if (m.hasMatch()) {
                inlinePicture = true;
                QCOMPARE(m_client.get(m.captured(1)).status, 200);
            }
        }
        QVERIFY(withPicture && without && inlinePicture);

        const QJsonArray quizzes = list(m_client, QStringLiteral("quizzes"),
                                        {{QStringLiteral("paginate"), QStringLiteral("false")}});
        QVERIFY(!quizzes.isEmpty());
        for (const QJsonValue& quiz : quizzes)
            QCOMPARE(m_client.get(quiz[QStringLiteral("link")].toString()).status, 200);
    }

    void picturesHaveImageTypes_data()
    {
        QTest::addColumn<QString>("path");
        // The types are wrapped in QByteArray in the rows because Qt Test stores a plain literal
        // as a QString, which would not match this column.
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("placeholder") << "images/placeholder.jpg" << QByteArray("image/jpeg");
        QTest::newRow("category") << "images/category-1.png" << QByteArray("image/png");
        QTest::newRow("country") << "images/country-1.png" << QByteArray("image/png");
        QTest::newRow("university") << "images/university-1.png" << QByteArray("image/png");
        QTest::newRow("course") << "images/course-1.png" << QByteArray("image/png");
        QTest::newRow("logo") << "images/logo.png" << QByteArray("image/png");
        QTest::newRow("slide") << "images/slide-1.jpg" << QByteArray("image/jpeg");
    }

    void picturesHaveImageTypes()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, type);
        const ServiceReply reply = m_client.get(path);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.header("Content-Type"), type);
        // fromData() recognises the format from the bytes, not from the header, so this shows that
        // the body decodes as a picture, not that it is of the declared type.
        QVERIFY(!QImage::fromData(reply.body).isNull());
    }

    void everyCatalogueImgIsServed()
    {
        QStringList paths;
        for (const QJsonValue& c : list(m_client, QStringLiteral("categories")))
            paths << c[QStringLiteral("img")].toString();
        for (const QJsonValue& c : list(m_client, QStringLiteral("countries")))
            paths << c[QStringLiteral("img")].toString();
        for (const QJsonValue& c : firstCourse(m_client).subjects)
            paths << c[QStringLiteral("img")].toString();
        bool someEmpty = false;
        for (const QString& path : paths) {
            // A null img also reads as an empty string here. Such entries are allowed, but at
            // least one must exist for the check after the loop.
            if (path.isEmpty()) {
                someEmpty = true;
                continue;
            }
            // Paths must be relative to the service root: images/course-1.png passes,
            // /images/course-1.png and a full http address fail.
            QVERIFY2(!path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("http")),
                     qPrintable(path));
            const ServiceReply reply = m_client.get(path);
            QCOMPARE(reply.status, 200);
            QVERIFY(reply.header("Content-Type").startsWith("image"));
        }
        QVERIFY(someEmpty); // so clients show their placeholder somewhere
    }

    void unknownPicturesAre404_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("unknown id") << "images/course-999999.png";
        // The same picture is served as .png, so the extension alone makes this one unknown.
        QTest::newRow("wrong extension") << "images/course-1.jpg";
        // Decoded, this reads images/../../etc/passwd; the further slashes are written as %2F.
        QTest::newRow("dots") << "images/..%2F..%2Fetc%2Fpasswd";
        QTest::newRow("unknown thumbnail") << "vi/nope-nope-1/mqdefault.jpg";
    }

    void unknownPicturesAre404()
    {
        QFETCH(QString, path);
        const ServiceReply reply = m_client.get(path);
        QCOMPARE(reply.status, 404);
    }

    // The how-to video is the one the site information names, by its whole code: a code that
    // only begins like it names nothing.
    void howToVideoHasThumbnailAndMedia()
    {
        const QString code = m_client.post(QStringLiteral("home"))
                                 .data()[QStringLiteral("info")][QStringLiteral("recording_video")]
                                 .toString();
        // At least two characters, so that the shortened code below is not empty.
        QVERIFY(code.size() > 1);
        const auto thumbnail = [&](const QString& c) {
            return m_client.get(QStringLiteral("vi/%1/mqdefault.jpg").arg(c));
        };
        // Asks for the first four bytes only, which keeps the reply small: 206 means the media
        // exists, 404 that the code names nothing.
        const auto media = [&](const QString& c) {
            return m_client.get(QStringLiteral("media/") + c, {{"Range", "bytes=0-3"}}).status;
        };
        const ServiceReply thumb = thumbnail(code);
        QCOMPARE(thumb.status, 200);
        QCOMPARE(thumb.header("Content-Type"), QByteArray("image/jpeg"));
        QVERIFY(!QImage::fromData(thumb.body).isNull());
        QCOMPARE(media(code), 206);

        // Drops the last character, so a lookup that matched by prefix would still find the video
        // and fail the test.
        const QString prefix = code.chopped(1);
        QCOMPARE(thumbnail(prefix).status, 404);
        QCOMPARE(media(prefix), 404);
    }

    void lectureThumbnailPageAndMedia()
    {
        const QString code = firstLectureCode();
        QVERIFY(!code.isEmpty());
        const ServiceReply thumb = m_client.get(QStringLiteral("vi/%1/mqdefault.jpg").arg(code));
        QCOMPARE(thumb.status, 200);
        QCOMPARE(thumb.header("Content-Type"), QByteArray("image/jpeg"));

        // The watermark is shown as text, never as markup.
        const QString mark = QStringLiteral("<script>alert(1)</script>&0599");
        QUrl page = m_client.url(QStringLiteral("video/"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("videoId"), code);
        // Encoded by hand so that the ampersand in the mark travels as %26. Left bare, it would
        // end the value and start another parameter.
        query.addQueryItem(QStringLiteral("waterMark"),
                           QString::fromLatin1(QUrl::toPercentEncoding(mark)));
        page.setQuery(query);
        const ServiceReply html = m_client.get(page.toString(QUrl::FullyEncoded));
        QCOMPARE(html.status, 200);
        QVERIFY(html.body.contains(QStringLiteral("/media/%1").arg(code).toUtf8()));
        QVERIFY(html.body.contains("&lt;script&gt;alert(1)&lt;/script&gt;&amp;0599"));
        QVERIFY(!html.body.contains("<script>alert"));

        // Without a Range header the whole file comes back with 200; its bytes are the reference
        // for the slices below.
        const ServiceReply whole = m_client.get(QStringLiteral("media/") + code);
        QCOMPARE(whole.status, 200);
        QCOMPARE(whole.header("Content-Type"), QByteArray("video/webm"));
        QVERIFY(whole.body.startsWith("\x1A\x45\xDF\xA3")); // EBML magic
        const qint64 size = whole.body.size();

        // Both ends of a byte range are inclusive: 1123 - 100 + 1 = 1024 bytes.
        const ServiceReply part =
            m_client.get(QStringLiteral("media/") + code, {{"Range", "bytes=100-1123"}});
        QCOMPARE(part.status, 206);
        QCOMPARE(part.body.size(), 1024);
        QCOMPARE(part.body, whole.body.mid(100, 1024));
        QCOMPARE(part.header("Content-Range"),
                 QStringLiteral("bytes 100-1123/%1").arg(size).toUtf8());

        // A range without a start counts from the end, so this is the last 500 bytes and not bytes
        // 0 to 500.
        const ServiceReply tail =
            m_client.get(QStringLiteral("media/") + code, {{"Range", "bytes=-500"}});
        QCOMPARE(tail.status, 206);
        QCOMPARE(tail.body, whole.body.right(500));

        // Long enough to test resuming at 12:34.
        const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        // The length check runs only where ffprobe is installed; elsewhere the test goes on
        // without it.
        if (!ffprobe.isEmpty()) {
            QTemporaryFile file;
            QVERIFY(file.open());
            file.write(whole.body);
            // ffprobe opens the file by name from another process, so buffered bytes must be
            // written out first.
            file.flush();
            QProcess probe;
            probe.start(ffprobe, {QStringLiteral("-v"), QStringLiteral("error"),
                                  QStringLiteral("-show_entries"),
                                  QStringLiteral("format=duration"), QStringLiteral("-of"),
                                  QStringLiteral("default=nw=1:nk=1"), file.fileName()});
            QVERIFY(probe.waitForFinished(30000));
            // 13 * 60 is 780 seconds; 12:34 is 754, which leaves 26 seconds to play after
            // resuming.
            QVERIFY(probe.readAllStandardOutput().trimmed().toDouble() >= 13 * 60);
        }

        QCOMPARE(m_client.get(QStringLiteral("media/unknown-code")).status, 404);
        QCOMPARE(m_client.get(QStringLiteral("video/?videoId=unknown-code&waterMark=x")).status,
                 404);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file;
// without it the meta-object code would be missing at link time.
QTEST_MAIN(TestServiceSite)
#include "tst_service_site.moc"
