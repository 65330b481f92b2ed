#pragma once
#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QVariant>
#include <optional>

#include "api/api_result.h"
#include "core/app_config.h"

namespace velarin {

// Request fields in the order they go on the wire. Values: QString, int/qint64, bool.
using FormFields = QList<QPair<QString, QVariant>>;

class ConnectivityChecker;
class SecretStore;
struct Session;

// The one transport to the JSON web API, shared by every call of the app.
// post/get never throw for HTTP failures: they return the answer (its status and its body
// decoded: JSON → value, anything else → a QJsonValue string) or the kind of failure (no
// connection, timed out, broken reply, a server fault as a refusal with its status).
// Every request first asks the connectivity checker, has a total deadline of
// requestTimeoutSeconds and ends as a failure once its body passes replyLimitKiB.
class HTTPManager : public QObject
{
    Q_OBJECT
public:
    HTTPManager(const AppConfig& config, Session& session, ConnectivityChecker& checker,
                SecretStore& secrets, QObject* parent = nullptr);
    ~HTTPManager() override;

    // Authorised by the session's token as it is when the request goes out (none, none sent).
    QCoro::Task<ApiResult<ServiceAnswer>> post(QString path, FormFields fields = {});
    QCoro::Task<ApiResult<ServiceAnswer>> get(QString path);
    // Authorised by a token the session has already let go of: the logout of the student who
    // held it is the last request that carries it.
    QCoro::Task<ApiResult<ServiceAnswer>> postWithToken(QString token, QString path);

    // The headers of a request authorised by `token` (no token, no Authorization).
    static QList<QPair<QByteArray, QByteArray>> requestHeaders(const QString& token);

    QNetworkAccessManager& network();
    // The session values this transport reads (token, categoryId) and resets.
    Session& session() const;

    // The form body as it goes on the wire: UTF-8, percent-encoded, "+" for spaces, in order.
    static QByteArray encodeForm(const FormFields& fields);
    // The reply body as a value: JSON decoded, anything else as text.
    static QJsonValue decodeBody(const QByteArray& body);
    // The text form used for the log and for the "Unauthenticated."/"true" tests.
    static QString textForm(const QJsonValue& value);

Q_SIGNALS:
    // The service no longer accepts the session's token (401, or its sign-out envelope), in
    // answer to any request: the token is already cleared and erased from the store. The app
    // wires this to the home-shell reset and OnLogout.
    void signedOut();
    // Whether a request reached the service: false when the connectivity check found it
    // unreachable, true on any HTTP answer.
    void serviceReached(bool reached);

private:
    enum class Method { Get, Post };
    QCoro::Task<ApiResult<ServiceAnswer>> send(Method method, QString path, FormFields fields,
                                               std::optional<QString> token);
    void resetSession(const QString& sentToken);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace velarin
