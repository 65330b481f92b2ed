#pragma once
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QVariant>
#include <QCoroTask>

// Request fields in the order they go on the wire. Values: QString, int/qint64, bool.
using FormFields = QList<QPair<QString, QVariant>>;

class ConnectivityChecker;

// The one transport to the JSON web API (owned by the AppContext).
// post/get never throw for HTTP failures: they return the decoded body (JSON → value,
// anything else → a QJsonValue string) or the error reply {"status":"error","message":…}.
class HTTPManager : public QObject
{
    Q_OBJECT
public:
    explicit HTTPManager(QObject* parent = nullptr);
    ~HTTPManager() override;

    QCoro::Task<QJsonValue> post(QString path, FormFields fields = {});
    QCoro::Task<QJsonValue> get(QString path);

    // The shared header map, filled by exportOption before each request.
    QHash<QByteArray, QByteArray> headers() const;

    QNetworkAccessManager& network();

Q_SIGNALS:
    // The service answered "Unauthenticated." to a POST: token already cleared and stored.
    // The app wires this to the home-shell reset and OnLogout.
    void signedOut();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The error reply for a failure (or a given text).
QJsonValue dioErrorHandle(const QString& stringError);
