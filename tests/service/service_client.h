/*
 * Turns each call into one HTTP request and blocks until it ends, returning a ServiceReply that
 * holds copies of the results and no live reply. Form posts are encoded and passed to postRaw,
 * which adds the "api/" prefix; get and send resolve their path directly against the root. The
 * request calls share prepare for headers and redirects and wait for the blocking. A running Qt
 * application object is needed, since wait spins a local event loop.
 */
#pragma once
// A small blocking HTTP client for the service tests: real requests over loopback.
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

#include <utility>

struct ServiceReply
{
    // Stays 0 when no HTTP status line arrived, for instance after a refused connection or the
    // deadline's abort.
    int status = 0;
    QByteArray body;
    // Empty unless the body is a JSON object, so lookups on it then yield defaults rather than
    // fail.
    QJsonObject json;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QList<QNetworkReply::RawHeaderPair> headers;

    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
    QString message() const { return json.value(QStringLiteral("message")).toString(); }
    QJsonValue data() const { return json.value(QStringLiteral("data")); }
    bool hasError(const QString& field) const
    {
        return json.value(QStringLiteral("errors")).toObject().contains(field);
    }
};

using Fields = QList<std::pair<QString, QString>>;

class ServiceClient
{
public:
    explicit ServiceClient(QUrl root) : m_root(std::move(root)) {}

    void setRoot(const QUrl& root) { m_root = root; }
    // Standard URL resolution: a root path without a trailing slash loses its last segment, and an
    // absolute URL replaces the root.
    QUrl url(const QString& path) const { return m_root.resolved(QUrl(path)); }

    // Form-encoded POST to api/<path>, as the client sends it.
    ServiceReply post(const QString& path, const Fields& fields = {}, const QString& token = {})
    {
        QUrlQuery query;
        // Names and values must be encoded before they enter the query, which keeps existing
        // escapes: "a+b" goes out as "a%2Bb".
        for (const auto& [name, value] : fields)
            query.addQueryItem(encode(name), encode(value));
        return postRaw(path, query.toString(QUrl::FullyEncoded).toUtf8(), token);
    }

    ServiceReply
    postRaw(const QString& path, const QByteArray& body, const QString& token = {},
            const QByteArray& contentType = "application/x-www-form-urlencoded;charset=utf-8")
    {
        QNetworkRequest request(url(QStringLiteral("api/") + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        prepare(request, token);
        return wait(m_manager.post(request, body));
    }

    ServiceReply get(const QString& pathOrUrl,
                     const QList<std::pair<QByteArray, QByteArray>>& headers = {},
                     const QString& token = {})
    {
        QNetworkRequest request(url(pathOrUrl));
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        prepare(request, token);
        return wait(m_manager.get(request));
    }

    ServiceReply send(const QByteArray& verb, const QString& path, const QByteArray& body = {})
    {
        QNetworkRequest request(url(path));
        prepare(request, {});
        return wait(m_manager.sendCustomRequest(request, verb, body));
    }

private:
    // Percent-encodes every reserved character, so "&", "=", "+" and "%" arrive as typed.
    static QString encode(const QString& text)
    {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    }

    static void prepare(QNetworkRequest& request, const QString& token)
    {
        request.setRawHeader("Accept", "application/json");
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        // Redirects are not followed, so a test sees the 3xx status and its headers itself.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    }

    static ServiceReply wait(QNetworkReply* reply)
    {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        // Abort also makes the reply emit finished, so the deadline of 20000 ms ends the loop
        // through the same path as a normal answer.
        QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(20000);
        // A reply that has already finished will not emit the signal again, and entering the loop
        // then would block forever.
        if (!reply->isFinished())
            loop.exec();
        ServiceReply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        result.json = QJsonDocument::fromJson(result.body).object();
        result.error = reply->error();
        result.headers = reply->rawHeaderPairs();
        reply->deleteLater();
        return result;
    }

    QUrl m_root;
    QNetworkAccessManager m_manager;
};
