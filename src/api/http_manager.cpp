#include "api/http_manager.h"

#include <QCoroNetworkReply>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <array>

#include "api/connectivity_checker.h"
#include "api/http_reply.h"
#include "core/limited_reply.h"
#include "core/log_privacy.h"
#include "core/logging.h"
#include "core/secret_store.h"
#include "core/session.h"

namespace velarin {

namespace {

constexpr qsizetype kMaxLogged = 2000;

ApiFailure transportFailure(ApiFailure::Kind kind, int status = 0)
{
    return {.kind = kind, .message = {}, .fieldErrors = {}, .status = status};
}

// The kind of a request that got no whole answer.
ApiFailure::Kind failureKind(QNetworkReply::NetworkError e, LimitedReply::Stop stop)
{
    switch (stop) {
    case LimitedReply::Stop::DeadlinePassed:
        return ApiFailure::Kind::TimedOut;
    case LimitedReply::Stop::TooLarge:
        return ApiFailure::Kind::BrokenReply;
    case LimitedReply::Stop::None:
        break;
    }
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return ApiFailure::Kind::NoConnection;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return ApiFailure::Kind::TimedOut;
    default:
        return ApiFailure::Kind::BrokenReply;
    }
}

// Whether a reply that carries an HTTP status is a whole answer. Qt reports every finished
// answer of status 400 or more as an error named after the status (400 and 418 as protocol
// errors, 407 as a proxy error); those answers are complete and their bodies count. Every
// other error (refused, reset, cut short, aborted at the deadline, TLS, redirects, a body
// that could not be read) is a failure of the connection, whatever status came first.
bool isHttpAnswer(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::NoError:
    case QNetworkReply::ProtocolInvalidOperationError:     // 400, 418
    case QNetworkReply::AuthenticationRequiredError:       // 401
    case QNetworkReply::ContentAccessDenied:               // 403
    case QNetworkReply::ContentNotFoundError:              // 404
    case QNetworkReply::ContentOperationNotPermittedError: // 405
    case QNetworkReply::ProxyAuthenticationRequiredError:  // 407
    case QNetworkReply::ContentConflictError:              // 409
    case QNetworkReply::ContentGoneError:                  // 410
    case QNetworkReply::UnknownContentError:               // any other 4xx
    case QNetworkReply::InternalServerError:               // 500
    case QNetworkReply::OperationNotImplementedError:      // 501
    case QNetworkReply::ServiceUnavailableError:           // 503
    case QNetworkReply::UnknownServerError:                // any other 5xx
        return true;
    default:
        return false;
    }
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
    QSet<QNetworkReply*> inFlight;

    // Hides the session's own secret and personal values wherever they stand in a line bound
    // for the log (a reply that is not JSON has no keys to go by), and keeps it short.
    QString scrub(QString text) const
    {
        const qsizetype size = text.size();
        const std::array<QString, 3> redacted{session->token, config.demoPassword,
                                              session->waterMark};
        qsizetype longest = 0;
        for (const QString& secret : redacted)
            longest = std::max(longest, secret.size());
        // Only the logged part is searched (a huge body would cost seconds), plus enough to
        // catch a secret that straddles the cut.
        if (size > kMaxLogged + longest)
            text.truncate(kMaxLogged + longest);
        for (const QString& secret : redacted)
            if (secret.size() >= 4)
                text.replace(secret, LogPrivacy::hidden());
        if (size > kMaxLogged || text.size() > kMaxLogged)
            text = text.left(kMaxLogged) + QStringLiteral("… (%1 characters)").arg(size);
        return text;
    }

    QString fieldsText(const FormFields& fields) const
    {
        QStringList parts;
        for (const auto& [key, value] : fields)
            parts << key + QStringLiteral(": ") +
                         (LogPrivacy::isPrivateKey(key) ? LogPrivacy::hidden() : fieldText(value));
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
    // Waiting requests resume now as failures, while everything they touch is alive.
    const auto replies = d->inFlight;
    for (QNetworkReply* r : replies)
        r->abort();
}

QList<QPair<QByteArray, QByteArray>> HTTPManager::requestHeaders(const QString& token)
{
    QList<QPair<QByteArray, QByteArray>> headers{{"Accept", "application/json"}};
    if (!token.isEmpty())
        headers.append({"Authorization", "Bearer " + token.toUtf8()});
    return headers;
}

QNetworkAccessManager& HTTPManager::network()
{
    return d->network;
}

Session& HTTPManager::session() const
{
    return *d->session;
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
    return decodeReplyBody(body);
}

QString HTTPManager::textForm(const QJsonValue& value)
{
    return replyText(value);
}

QCoro::Task<ApiResult<ServiceAnswer>> HTTPManager::post(QString path, FormFields fields)
{
    return send(Method::Post, std::move(path), std::move(fields), std::nullopt);
}

QCoro::Task<ApiResult<ServiceAnswer>> HTTPManager::get(QString path)
{
    return send(Method::Get, std::move(path), {}, std::nullopt);
}

QCoro::Task<ApiResult<ServiceAnswer>> HTTPManager::postWithToken(QString token, QString path)
{
    return send(Method::Post, std::move(path), {}, std::move(token));
}

QCoro::Task<ApiResult<ServiceAnswer>>
HTTPManager::send(Method method, QString path, FormFields fields, std::optional<QString> token)
{
    QPointer<HTTPManager> self(this);
    const bool online = co_await d->checker->hasConnection();
    if (!self)
        co_return transportFailure(ApiFailure::Kind::NoConnection);
    if (!online) {
        Q_EMIT serviceReached(false);
        qCWarning(lcHttp).noquote() << "ERROR" << path << "not sent: no connection";
        co_return transportFailure(ApiFailure::Kind::NoConnection);
    }

    const bool isPost = method == Method::Post;
    // Read now, not when the call was made: a logout or a new sign-in in between counts.
    const QString sentToken = token.value_or(d->session->token);
    QNetworkRequest request(QUrl(d->config.apiBase().toString() + path));
    for (const auto& [name, value] : requestHeaders(sentToken))
        request.setRawHeader(name, value);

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

    // Counted as it arrives, within a total deadline: a silent, trickling or endless server
    // must neither keep the student waiting nor fill the memory.
    LimitedReply limited(reply, {qint64(d->config.replyLimitKiB) * 1024,
                                 std::chrono::seconds(d->config.requestTimeoutSeconds)});

    co_await reply;
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    if (!self)
        co_return transportFailure(ApiFailure::Kind::BrokenReply);
    d->inFlight.remove(reply);

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    std::optional<QByteArray> body = limited.takeBody();
    HttpReply answer;
    answer.answered = body && statusAttr.isValid() && isHttpAnswer(reply->error());
    answer.status = statusAttr.toInt();
    if (answer.answered)
        answer.body = std::move(*body);
    if (answer.answered)
        Q_EMIT serviceReached(true);
    const ReplyOutcome outcome = interpretReply(answer);
    switch (outcome.kind) {
    case ReplyOutcome::Kind::Failure:
        qCWarning(lcHttp).noquote()
            << "ERROR" << path
            << (limited.stop() != LimitedReply::Stop::None ? limited.reason()
                                                           : reply->errorString());
        co_return transportFailure(failureKind(reply->error(), limited.stop()));
    case ReplyOutcome::Kind::ServerError:
        qCWarning(lcHttp).noquote() << "ERROR"
                                    << "status" << answer.status << "for" << path;
        qCWarning(lcHttp).noquote() << d->scrub(replyText(LogPrivacy::redacted(outcome.value)));
        co_return transportFailure(ApiFailure::Kind::Refused, answer.status);
    case ReplyOutcome::Kind::Answer:
        break;
    }

    qCDebug(lcHttp).noquote() << (isPost ? "POST Response:" : "GET Response:") << path
                              << answer.status
                              << d->scrub(replyText(LogPrivacy::redacted(outcome.value)));
    if (outcome.unauthenticated)
        resetSession(sentToken);
    co_return ServiceAnswer{.status = answer.status, .body = outcome.value};
}

void HTTPManager::resetSession(const QString& sentToken)
{
    // Only the login the refused request carried is dropped, and only while it is still the
    // session's: a visitor's request (no token) or one sent before a new sign-in ends nobody.
    if (sentToken.isEmpty() || sentToken != d->session->token)
        return;
    d->session->token.clear();
    d->secrets->writeToken(QString());
    qCInfo(lcHttp) << "signed out: the service no longer accepts the token";
    Q_EMIT signedOut();
}

} // namespace velarin
