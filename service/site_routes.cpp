/*
 * Answers GET requests for pictures, lecture media and small HTML pages through handlers
 * registered on an httplib server. A video code from the URL goes through mediaFileFor, which
 * checks its shape, looks it up in the database and picks a file. The video and embed pages use
 * that only to choose between a page and a 404; the browser then requests /media/ with the same
 * code, which is resolved again. Handlers that capture this need the SiteRoutes object to live as
 * long as the server serves.
 */
#include "site_routes.h"
#include "api_reply.h"
#include "api_router.h"
#include "database.h"
#include "picture_store.h"
#include "settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <httplib.h>

#include <memory>

namespace {

const QRegularExpression& codePattern()
{
    // \A and \z tie the pattern to the whole string, where $ would also let a trailing newline
    // through. A code that passes has no quotes, angle brackets or slashes, so the pages can put
    // it into attributes and URLs without escaping.
    static const QRegularExpression pattern(QStringLiteral(R"(\A[A-Za-z0-9_-]{1,64}\z)"));
    return pattern;
}

void sendHtml(httplib::Response& res, const QString& html, int status = 200)
{
    res.status = status;
    // Keeps caches from storing a page, since the video page carries one student's watermark.
    res.set_header("Cache-Control", "no-store");
    res.set_content(html.toStdString(), "text/html; charset=utf-8");
}

void sendPicture(httplib::Response& res, const std::optional<Picture>& picture)
{
    if (!picture) {
        ApiRouter::write(res, ApiReply::bare(404, Messages::notFound));
        return;
    }
    // Set only once a picture is known to exist, so a 404 is not kept for the day (86400 s) that a
    // picture is.
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(picture->bytes.constData(), size_t(picture->bytes.size()),
                    picture->contentType);
}

// Escapes the title only: body and style go in as they are, so callers must escape any outside
// text in them. The three values are filled in by one arg call, which leaves a "%2" inside a value
// as plain text; chained calls would replace it.
QString page(const QString& title, const QString& body, const QString& style = {})
{
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"ar\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>%1</title><style>body{margin:0;font-family:sans-serif;background:#E6E6E6;"
               "color:#0E4690}%3</style></head><body>%2</body></html>")
        .arg(title.toHtmlEscaped(), body, style);
}

// The small pages the site information and the quizzes link to.
QString linkPage(const QString& name)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("facebook"), QStringLiteral("صفحة الأكاديمية على فيسبوك")},
        {QStringLiteral("twitter"), QStringLiteral("حساب الأكاديمية على تويتر")},
        {QStringLiteral("instagram"), QStringLiteral("حساب الأكاديمية على إنستغرام")},
        {QStringLiteral("telegram"), QStringLiteral("تواصل معنا عبر تيليجرام")},
        {QStringLiteral("youtube"), QStringLiteral("قناة الأكاديمية على يوتيوب")},
        {QStringLiteral("whatsapp"), QStringLiteral("تواصل معنا عبر واتساب")}};
    static const QRegularExpression quiz(QStringLiteral(R"(\Aquiz-([0-9]{1,6})\z)"));
    QString title = titles.value(name);
    if (title.isEmpty()) {
        // "quiz-12" gives a title with the number 12, while "quiz-" or seven digits match nothing.
        // The empty string then returned tells the caller to answer 404.
        const auto m = quiz.match(name);
        if (!m.hasMatch())
            return {};
        title = QStringLiteral("الاختبار رقم %1").arg(m.captured(1));
    }
    // The title is escaped here for the heading; page receives it raw and escapes it for the title
    // element, so neither place escapes twice.
    return page(title, QStringLiteral("<main style=\"padding:24px\"><h1>%1</h1>"
                                      "<p>صفحة تجريبية من خدمة فيلارين المحلية.</p></main>")
                           .arg(title.toHtmlEscaped()));
}

} // namespace

SiteRoutes::SiteRoutes(Database& db, PictureStore& pictures, QString mediaDir, QString root)
    : m_db(db), m_pictures(pictures), m_mediaDir(std::move(mediaDir)), m_root(std::move(root))
{}

QString SiteRoutes::mediaFileFor(const QString& code)
{
    // Codes of the wrong shape, the empty one included, stop here before any query.
    if (!codePattern().match(code).hasMatch())
        return {};
    // Stays negative while the code is unknown; 0 is a valid index.
    qint64 index = -1;
    if (const auto row = m_db.queryOne("SELECT id FROM lectures WHERE video_code = ?", {code})) {
        // A lecture that has the code wins over the how-to video.
        index = row->value("id").toLongLong();
    } else if (code == SettingsStore::howToVideoCode(m_db)) {
        // The how-to code needs no lecture row and plays the first file. When none is configured
        // it reads as empty, which cannot match because empty codes were turned away above.
        index = 0;
    }
    if (index < 0)
        return {};
    // A few generated files stand in for every lecture.
    const QStringList files =
        QDir(m_mediaDir).entryList({QStringLiteral("lecture-*.webm")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return {};
    // The list is sorted by name, so a code keeps its file from one request to the next, as Range
    // requests for parts of one video need. With three files, lecture 7 gets index 7 % 3 = 1, the
    // second. Adding or removing files shifts the mapping.
    return m_mediaDir + QLatin1Char('/') + files[index % files.size()];
}

void SiteRoutes::install(httplib::Server& server)
{
    server.Get(R"(/images/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        sendPicture(res, m_pictures.image(QString::fromUtf8(req.matches[1].str())));
    });
    // One or more leading slashes match, so an address joined from a base that ends in a slash,
    // such as //vi/abc/mqdefault.jpg, still works.
    server.Get(R"(/+vi/([^/]+)/mqdefault\.jpg)", [this](const httplib::Request& req,
                                                        httplib::Response& res) {
        const QString code = QString::fromUtf8(req.matches[1].str());
        // A malformed code gets the same 404 as a missing thumbnail, without asking the picture
        // store.
        sendPicture(res, codePattern().match(code).hasMatch() ? m_pictures.thumbnail(code)
                                                              : std::nullopt);
    });

    server.Get(R"(/media/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const QString path = mediaFileFor(QString::fromUtf8(req.matches[1].str()));
        // httplib calls the provider after this handler has returned, so the file is shared with
        // the lambda, which keeps it open until the response is finished. A QFile cannot be copied
        // into the lambda.
        auto file = std::make_shared<QFile>(path);
        if (path.isEmpty() || !file->open(QIODevice::ReadOnly)) {
            ApiRouter::write(res, ApiReply::bare(404, Messages::notFound));
            return;
        }
        res.set_header("Accept-Ranges", "bytes");
        res.set_header("Cache-Control", "public, max-age=86400");
        // httplib answers Range requests (206, Content-Range) from a provider with a length.
        res.set_content_provider(size_t(file->size()), "video/webm",
                                 [file](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // httplib calls this repeatedly with the next offset and the
                                     // length still to send; a Range request may start anywhere in
                                     // the file.
                                     if (!file->seek(qint64(offset)))
                                         return false;
                                     // Reads at most 64 KiB a call, so memory use does not grow
                                     // with the video: 150 KiB go out as 64, 64 and 22.
                                     const QByteArray chunk = file->read(
                                         qint64(qMin<size_t>(length, size_t{64} * 1024)));
                                     // Nothing read means an error or a file that has become
                                     // shorter. Returning false ends the transfer; returning true
                                     // without data would have the same offset requested again.
                                     if (chunk.isEmpty())
                                         return false;
                                     sink.write(chunk.constData(), size_t(chunk.size()));
                                     return true;
                                 });
    });

    // The desktop video page: plays the lecture with the student's watermark wandering over it.
    server.Get(R"(/video/?)", [this](const httplib::Request& req, httplib::Response& res) {
        const QString code = QString::fromUtf8(req.get_param_value("videoId"));
        // Cut before escaping, so the cut cannot fall inside an entity such as &amp;.
        const QString watermark = QString::fromUtf8(req.get_param_value("waterMark")).left(200);
        if (mediaFileFor(code).isEmpty()) {
            sendHtml(res,
                     page(QStringLiteral("Video not found"),
                          QStringLiteral("<p style=\"padding:24px\">Video not found.</p>")),
                     404);
            return;
        }
        // The code can stand unescaped because mediaFileFor returns a path only for codes that
        // match codePattern; the watermark is free text and is escaped.
        const QString body =
            QStringLiteral(
                "<div id=\"stage\"><video id=\"player\" src=\"/media/%1\" controls autoplay "
                "playsinline preload=\"metadata\"></video><div id=\"mark\">%2</div></div>")
                .arg(code, watermark.toHtmlEscaped());
        // The mark glides for about 7 s (33% of 21 s), then jumps to a new start within 1%, about
        // 0.2 s. pointer-events:none lets clicks through to the player's controls beneath it.
        const QString style = QStringLiteral(
            "body{background:#000}#stage{position:relative;width:100vw;height:100vh;overflow:"
            "hidden}"
            "video{width:100%;height:100%;object-fit:contain;background:#000}"
            "#mark{position:absolute;top:0;right:0;padding:4px 8px;font:700 18px sans-serif;"
            "color:rgba(255,255,255,.5);background:rgba(0,0,0,.6);pointer-events:none;"
            "white-space:nowrap;animation:wander 21s linear infinite}"
            "@keyframes wander{0%{top:0;right:0}33%{top:80%;right:70%}"
            "34%{top:0;right:75%}66%{top:80%;right:5%}67%{top:0;right:40%}100%{top:85%;right:45%}"
            "}");
        sendHtml(res, page(QStringLiteral("Velarin"), body, style));
    });

    // The how-to-register video, as an embeddable page.
    server.Get(R"(/embed/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const QString code = QString::fromUtf8(req.matches[1].str());
        if (mediaFileFor(code).isEmpty()) {
            sendHtml(res,
                     page(QStringLiteral("Video not found"),
                          QStringLiteral("<p style=\"padding:24px\">Video not found.</p>")),
                     404);
            return;
        }
        // Muted because browsers commonly block autoplay with sound. Any code mediaFileFor knows
        // plays here, lectures included.
        sendHtml(res, page(QStringLiteral("How To Register"),
                           QStringLiteral("<video src=\"/media/%1\" controls autoplay muted "
                                          "playsinline></video>")
                               .arg(code),
                           QStringLiteral("body{background:#000}video{width:100vw;height:100vh}")));
    });

    server.Get(R"(/pages/([^/]+))", [](const httplib::Request& req, httplib::Response& res) {
        const QString html = linkPage(QString::fromUtf8(req.matches[1].str()));
        if (html.isEmpty())
            ApiRouter::write(res, ApiReply::bare(404, Messages::notFound));
        else
            sendHtml(res, html);
    });

    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        sendHtml(res, page(QStringLiteral("Velarin"),
                           QStringLiteral("<main style=\"padding:24px\"><h1>فيلارين</h1>"
                                          "<p>The Velarin stand-in academy service is running."
                                          " The API lives under /api/.</p></main>")));
    });
}
