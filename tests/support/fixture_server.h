#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace velarin {

// One request as it arrived on the wire.
struct FixtureRequest
{
    QByteArray method;                            // "GET", "POST", …
    QByteArray target;                            // as sent: path plus "?query"
    QByteArray path;                              // target without the query
    QByteArray query;                             // without the "?"
    QList<QPair<QByteArray, QByteArray>> headers; // in arrival order, names as sent
    QByteArray body;
    qint64 receivedMs = 0; // since the server started

    // Case-insensitive; empty when absent. hasHeader tells absent from empty.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // The body decoded as application/x-www-form-urlencoded, in wire order.
    QList<QPair<QString, QString>> formFields() const;
    // The first form field of that name; "<absent>" when there is none (tells absent from "").
    QString formField(const QString& name) const;
};

// A canned answer, optionally with a fault.
struct FixtureResponse
{
    enum class Fault {
        None,
        NeverAnswer, // read the request, then stay silent with the connection open
        Trickle,     // headers at once, then the body trickleBytes every trickleIntervalMs
        Truncate,    // announce the full Content-Length, send cutAt bytes, close cleanly
        Reset,       // send cutAt bytes of the body, then reset the connection (RST)
        Endless,     // no length, then the body over and over without end, as fast as read
    };

    int status = 200;
    QByteArray reason;                            // empty: the usual phrase
    QList<QPair<QByteArray, QByteArray>> headers; // Content-Length is added unless given
    QByteArray body;

    int delayMs = 0; // wait before sending anything
    Fault fault = Fault::None;
    int trickleBytes = 1;
    int trickleIntervalMs = 200;
    int cutAt = -1;    // Truncate/Reset: bytes of body sent (-1: half)
    bool hold = false; // keep until release…() is called
    // No Content-Length: the body runs until the connection closes (Endless never sends one).
    bool withoutLength = false;

    static FixtureResponse json(int status, const QByteArray& body);
    static FixtureResponse text(int status, const QByteArray& body,
                                const QByteArray& contentType = "text/plain; charset=utf-8");
    FixtureResponse& withHeader(const QByteArray& name, const QByteArray& value);
    FixtureResponse& withDelay(int ms);
    FixtureResponse& withFault(Fault f);
    FixtureResponse& held();
};

// A scriptable HTTP/1.1 server on 127.0.0.1 (a free port) for tests.
// Routes match the request path exactly (no query), any method; unmatched paths get the
// fallback (404 {"message":"not found"} unless set). Every request is recorded.
class FixtureServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<FixtureResponse(const FixtureRequest&)>;

    explicit FixtureServer(QObject* parent = nullptr);
    ~FixtureServer() override;

    quint16 port() const;
    QUrl url() const; // "http://127.0.0.1:<port>/"

    void route(const QByteArray& path, FixtureResponse response);
    void route(const QByteArray& path, Handler handler);
    void setFallback(FixtureResponse response);
    void setFallback(Handler handler);
    void clearRoutes();

    QList<FixtureRequest> requests() const;
    // The paths of the requests under /api/, in arrival order (pictures load from the same
    // server and are left out).
    QStringList apiPaths() const;
    // How many requests came for exactly this path.
    int countPath(const QByteArray& path) const;
    int requestCount() const;
    FixtureRequest lastRequest() const; // default-constructed when none
    void clearRequests();
    // Spins the event loop until at least n requests in total have arrived.
    bool waitForRequests(int n, int timeoutMs = 5000);

    // Held replies, in arrival order.
    int heldCount() const;
    QList<QByteArray> heldPaths() const;
    void release(int index);   // one held reply, by its current index
    void releaseAll();         // in arrival order
    void releaseAllReversed(); // deliberately out of order

    // Drops every open connection (RST-free close).
    void closeConnections();
    // The connections still sending a reply: one the client closed counts until the server has
    // seen it go; one whose reply was all handed to the system, or that waits for its next
    // request, does not.
    int sendingConnections() const;

Q_SIGNALS:
    void requestReceived(const FixtureRequest& request);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(Connection* c);
    void dispatch(Connection* c, const FixtureRequest& req);
    void answer(Connection* c, const FixtureResponse& resp);
    void sendHeadersAndBody(Connection* c, const FixtureResponse& resp);
    void trickle(Connection* c, QByteArray rest, int chunk, int intervalMs);
    void streamEndlessly(Connection* c, const QByteArray& piece);
    void finishReply(Connection* c);

    QTcpServer* m_server = nullptr;
    QElapsedTimer m_clock;
    QHash<QByteArray, Handler> m_routes;
    Handler m_fallback;
    QList<FixtureRequest> m_requests;
    struct Held
    {
        QPointer<QObject> connection; // a Connection, gone with its socket
        FixtureResponse response;
        QByteArray path;
    };
    QList<Held> m_held;
};

// A loopback port nobody listens on (free a moment ago): a connection there is refused.
quint16 closedPort();

} // namespace velarin
