#include "api/http_manager.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include "api/er.h"
#include "core/connectivity_checker.h"
#include "core/logging.h"
#include "core/secret_store.h"
#include "core/session.h"

namespace {

const QString kHidden = QStringLiteral("<hidden>");
constexpr qsizetype kMaxLogged = 2000;

// Keys whose values never reach the log: the demonstration password travels as "mobile_id".
bool isSecretKey(const QString& key)
{
    return key == QLatin1String("password") || key == QLatin1String("access_token") ||
           key == QLatin1String("mobile_id");
}

QJsonValue redacted(const QJsonValue& v)
{
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = isSecretKey(it.key()) ? QJsonValue(kHidden) : redacted(it.value());
        return o;
    }
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            a[i] = redacted(a[i]);
        return a;
    }
    return v;
}

QJsonObject errorReply(const QString& message)
{
    return QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                       {QStringLiteral("message"), message}};
}

// An HTTP answer (any status) rather than a failure of the connection itself.
bool isHttpAnswer(QNetworkReply::NetworkError e)
{
    return e == QNetworkReply::NoError ||
           (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
           (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

QString fieldText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

QByteArray formEncode(const QString& s)
{
    return QUrl::toPercentEncoding(s).replace("%20", "+");
}

} // namespace

struct HTTPManager::Private
{
    AppConfig config;
    Session* session;
    ConnectivityChecker* checker;
    SecretStore* secrets;
    QNetworkAccessManager network;
    QHash<QByteArray, QByteArray> headers;
    QSet<QNetworkReply*> inFlight;

    // Redacts known secrets from a line bound for the log, and keeps it short.
    QString scrub(QString text) const
    {
        for (const QString& secret : {session->token, config.demoPassword})
            if (secret.size() >= 4)
                text.replace(secret, kHidden);
        if (text.size() > kMaxLogged)
            text = text.left(kMaxLogged) + QStringLiteral("… (%1 characters)").arg(text.size());
        return text;
    }

    QString fieldsText(const FormFields& fields) const
    {
        QStringList parts;
        for (const auto& [key, value] : fields)
            parts << key + QStringLiteral(": ") + (isSecretKey(key) ? kHidden : fieldText(value));
        return scrub(QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}'));
    }
};

HTTPManager::HTTPManager(const AppConfig& config, Session& session, ConnectivityChecker& checker,
                         SecretStore& secrets, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->config = config;
    d->session = &session;
    d->checker = &checker;
    d->secrets = &secrets;
    // Redirects come back as answers; nothing is cached between runs.
    d->network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HTTPManager::~HTTPManager()
{
    // Waiting requests resume now with an error reply, while everything they touch is alive.
    const auto replies = d->inFlight;
    for (QNetworkReply* r : replies)
        r->abort();
}

QHash<QByteArray, QByteArray> HTTPManager::headers() const
{
    return d->headers;
}

QNetworkAccessManager& HTTPManager::network()
{
    return d->network;
}

Session& HTTPManager::session() const
{
    return *d->session;
}

void HTTPManager::exportOption()
{
    d->headers.insert("Accept", "application/json");
    if (!d->session->token.isEmpty())
        d->headers.insert("Authorization", "Bearer " + d->session->token.toUtf8());
}

QByteArray HTTPManager::encodeForm(const FormFields& fields)
{
    QByteArray body;
    for (const auto& [key, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += formEncode(key) + '=' + formEncode(fieldText(value));
    }
    return body;
}

QJsonValue HTTPManager::decodeBody(const QByteArray& body)
{
    // Wrapped in an array so scalar bodies ("true", 42, "text") decode too; exactly one
    // value must come out, so "1,2" stays text.
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson('[' + body + ']', &err);
    if (err.error == QJsonParseError::NoError && doc.array().size() == 1)
        return doc.array().first();
    return QString::fromUtf8(body);
}

QString HTTPManager::textForm(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    default:
        return QStringLiteral("null");
    }
}

QCoro::Task<QJsonValue> HTTPManager::post(QString path, FormFields fields)
{
    return send(Method::Post, std::move(path), std::move(fields));
}

QCoro::Task<QJsonValue> HTTPManager::get(QString path)
{
    return send(Method::Get, std::move(path), {});
}

QCoro::Task<QJsonValue> HTTPManager::send(Method method, QString path, FormFields fields)
{
    QPointer<HTTPManager> self(this);
    const bool online = co_await d->checker->hasConnection();
    if (!self)
        co_return errorReply(Er::error());
    if (!online)
        co_return dioErrorHandle(Er::networkError());

    const bool isPost = method == Method::Post;
    exportOption();
    QNetworkRequest request(QUrl(d->config.apiBase().toString() + path));
    for (auto it = d->headers.cbegin(); it != d->headers.cend(); ++it)
        request.setRawHeader(it.key(), it.value());

    QNetworkReply* reply = nullptr;
    if (isPost) {
        qCDebug(lcHttp).noquote() << "POST URL" << path;
        qCDebug(lcHttp).noquote() << "DATA" << d->fieldsText(fields);
        request.setRawHeader("Content-Type", "application/x-www-form-urlencoded;charset=utf-8");
        reply = d->network.post(request, encodeForm(fields));
    } else {
        qCDebug(lcHttp).noquote() << "GET URL" << path;
        reply = d->network.get(request);
    }
    d->inFlight.insert(reply);

    // A total deadline: a silent or trickling server must not keep the student waiting.
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, reply, [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(std::chrono::seconds(d->config.requestTimeoutSeconds));

    co_await reply;
    deadline.stop();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    if (!self)
        co_return errorReply(Er::error());
    d->inFlight.remove(reply);

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.toInt();
    if (!statusAttr.isValid() || !isHttpAnswer(reply->error()) || status >= 500) {
        if (statusAttr.isValid() && status >= 500 && isHttpAnswer(reply->error())) {
            qCWarning(lcHttp).noquote() << "ERROR"
                                        << "status" << status << "for" << path;
            qCWarning(lcHttp).noquote() << d->scrub(textForm(decodeBody(reply->readAll())));
        } else {
            qCWarning(lcHttp).noquote()
                << "ERROR" << path
                << (timedOut ? QStringLiteral("deadline passed") : reply->errorString());
        }
        co_return errorReply(Er::error());
    }

    const QJsonValue value = decodeBody(reply->readAll());
    const QString text = textForm(value);
    qCDebug(lcHttp).noquote() << (isPost ? "POST Response:" : "GET Response:") << path << status
                              << d->scrub(textForm(redacted(value)));
    if (text.contains(QLatin1String("Unauthenticated.")))
        resetSession(isPost);
    co_return value;
}

void HTTPManager::resetSession(bool notify)
{
    d->session->token.clear();
    d->secrets->writeToken(QString());
    // The service has just said the token is dead: keeping the header would make the next
    // visitor request answer 401 again and reset again, in a loop.
    d->headers.remove("Authorization");
    qCInfo(lcHttp) << "signed out: the service no longer accepts the token";
    if (notify)
        emit signedOut();
}

QJsonValue dioErrorHandle(const QString& stringError)
{
    qCWarning(lcHttp).noquote() << "ERROR" << stringError;
    return errorReply(stringError);
}
