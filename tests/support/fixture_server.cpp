/*
 * Serves HTTP/1.1 on a loopback port from the test's own event loop, with scripted replies, delays
 * and faults. onReadyRead() cuts complete requests out of a connection's buffer, dispatch() picks
 * the handler for the path, answer() applies a delay, and sendHeadersAndBody() writes the reply or
 * plays out the fault. A connection serves one request at a time: its busy flag stops the parsing
 * until finishReply() lowers it. Held replies wait in a list until the test releases them. Nothing
 * is read or sent unless the event loop runs.
 */
#include "fixture_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

#if defined(Q_OS_WIN)
#include <winsock2.h>
#elif defined(Q_OS_UNIX)
#include <sys/socket.h>
#endif

namespace velarin {

// Per-connection parse state; a child of its socket, so it goes with it.
struct FixtureServer::Connection : QObject
{
    explicit Connection(QTcpSocket* s) : QObject(s), socket(s) {}
    QTcpSocket* socket;
    // Received but not yet parsed: part of a request, or several sent back to back.
    QByteArray buffer;
    bool busy = false;       // a reply is being produced; later requests wait in buffer
    bool closeAfter = false; // client asked for Connection: close
};

namespace {

// Used only when the response brings no reason of its own; a status not listed here gets a neutral
// word.
QByteArray reasonFor(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 422:
        return "Unprocessable Entity";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool hasHeaderIn(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name)
{
    // HTTP header names ignore case, so "content-length" finds "Content-Length".
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) {
        return h.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// ---- FixtureRequest ----

QByteArray FixtureRequest::header(const QByteArray& name) const
{
    // The first match wins if a header is repeated. A missing header and an empty one both give an
    // empty array; hasHeader() tells them apart.
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

bool FixtureRequest::hasHeader(const QByteArray& name) const
{
    return hasHeaderIn(headers, name);
}

QString FixtureRequest::formField(const QString& name) const
{
    for (const auto& [k, v] : formFields())
        if (k == name)
            return v;
    // A marker in place of an empty string, so a test can tell a missing field from one sent
    // empty.
    return QStringLiteral("<absent>");
}

QList<QPair<QString, QString>> FixtureRequest::formFields() const
{
    QList<QPair<QString, QString>> out;
    if (body.isEmpty())
        return out;
    for (const QByteArray& pair : body.split('&')) {
        // Only the first "=" splits: "a=b=c" gives the name "a" and the value "b=c", and a pair
        // without "=" becomes a name with an empty value.
        const qsizetype eq = pair.indexOf('=');
        QByteArray k = eq < 0 ? pair : pair.left(eq);
        QByteArray v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Has to precede the percent-decoding, or an encoded plus would turn into a space as well:
        // "a+b%2Bc" must read "a b+c".
        k.replace('+', ' ');
        v.replace('+', ' ');
        out.append(qMakePair(QString::fromUtf8(QByteArray::fromPercentEncoding(k)),
                             QString::fromUtf8(QByteArray::fromPercentEncoding(v))));
    }
    return out;
}

// ---- FixtureResponse ----

FixtureResponse FixtureResponse::json(int status, const QByteArray& body)
{
    FixtureResponse r;
    r.status = status;
    r.body = body;
    r.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    return r;
}

FixtureResponse FixtureResponse::text(int status, const QByteArray& body,
                                      const QByteArray& contentType)
{
    FixtureResponse r;
    r.status = status;
    r.body = body;
    r.headers.append({QByteArray("Content-Type"), contentType});
    return r;
}

// Changes this response and returns it, so calls can be chained. The header is appended, so a name
// given twice is sent twice.
FixtureResponse& FixtureResponse::withHeader(const QByteArray& name, const QByteArray& value)
{
    headers.append({name, value});
    return *this;
}

FixtureResponse& FixtureResponse::withDelay(int ms)
{
    delayMs = ms;
    return *this;
}

FixtureResponse& FixtureResponse::withFault(Fault f)
{
    fault = f;
    return *this;
}

FixtureResponse& FixtureResponse::held()
{
    hold = true;
    return *this;
}

// ---- FixtureServer ----

FixtureServer::FixtureServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    m_clock.start();
    m_fallback = [](const FixtureRequest&) {
        return FixtureResponse::json(404, R"({"message":"not found"})");
    };
    connect(m_server, &QTcpServer::newConnection, this, &FixtureServer::onNewConnection);
    // Port 0 lets the system choose a free port, so servers running side by side do not collide.
    // Without a listener no test could go on, hence the fatal exit.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("FixtureServer: cannot listen on 127.0.0.1: %s",
               qPrintable(m_server->errorString()));
}

FixtureServer::~FixtureServer()
{
    closeConnections();
}

quint16 closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // Read before close(), since a server that no longer listens reports port 0.
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

quint16 FixtureServer::port() const
{
    return m_server->serverPort();
}

QUrl FixtureServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port()));
}

void FixtureServer::route(const QByteArray& path, FixtureResponse response)
{
    m_routes.insert(path,
                    [response = std::move(response)](const FixtureRequest&) { return response; });
}

void FixtureServer::route(const QByteArray& path, Handler handler)
{
    m_routes.emplace(path, std::move(handler));
}

void FixtureServer::setFallback(FixtureResponse response)
{
    m_fallback = [response = std::move(response)](const FixtureRequest&) { return response; };
}

void FixtureServer::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

void FixtureServer::clearRoutes()
{
    m_routes.clear();
}

QList<FixtureRequest> FixtureServer::requests() const
{
    return m_requests;
}

int FixtureServer::requestCount() const
{
    return int(m_requests.size());
}

FixtureRequest FixtureServer::lastRequest() const
{
    return m_requests.isEmpty() ? FixtureRequest{} : m_requests.last();
}

int FixtureServer::countPath(const QByteArray& path) const
{
    int n = 0;
    // The comparison adds 1 or 0. The path carries no query, so "/a?x=1" counts for "/a".
    for (const FixtureRequest& r : m_requests)
        n += r.path == path;
    return n;
}

QStringList FixtureServer::apiPaths() const
{
    QStringList out;
    for (const FixtureRequest& r : m_requests)
        if (r.path.startsWith("/api/"))
            out << QString::fromLatin1(r.path);
    return out;
}

void FixtureServer::clearRequests()
{
    m_requests.clear();
}

bool FixtureServer::waitForRequests(int n, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The server lives on this event loop, so the wait has to process events; merely sleeping
    // would leave the requests unread.
    while (requestCount() < n && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return requestCount() >= n;
}

int FixtureServer::heldCount() const
{
    return int(m_held.size());
}

QList<QByteArray> FixtureServer::heldPaths() const
{
    QList<QByteArray> out;
    for (const Held& h : m_held)
        out.append(h.path);
    return out;
}

// Sends the held reply at this index of the current list and ignores an index out of range. Later
// entries move down by one, so a test that releases several by number must allow for that. A delay
// or fault set on the response still applies, as answer() handles both.
void FixtureServer::release(int index)
{
    if (index < 0 || index >= m_held.size())
        return;
    const Held h = m_held.takeAt(index);
    // Null once the client has gone; the entry is then dropped without a reply.
    if (h.connection)
        answer(static_cast<Connection*>(h.connection.data()), h.response);
}

void FixtureServer::releaseAll()
{
    // release() removes the entry it answers, so index 0 is the oldest one left each time.
    while (!m_held.isEmpty())
        release(0);
}

void FixtureServer::releaseAllReversed()
{
    while (!m_held.isEmpty())
        release(int(m_held.size()) - 1);
}

void FixtureServer::closeConnections()
{
    m_held.clear();
    const auto sockets = m_server->findChildren<QTcpSocket*>();
    for (QTcpSocket* s : sockets) {
        // Cuts the link to onReadyRead() before the abort, so no request is parsed on a socket
        // that is being closed.
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
}

// Counts connected sockets whose reply is unfinished or still has bytes to hand to the system. A
// held or never answered request keeps its connection busy, so it counts too.
int FixtureServer::sendingConnections() const
{
    const auto sockets = m_server->findChildren<QTcpSocket*>();
    return int(std::count_if(sockets.begin(), sockets.end(), [](const QTcpSocket* s) {
        const bool busy = std::any_of(s->children().begin(), s->children().end(), [](QObject* o) {
            // Connection has no Q_OBJECT macro, which qobject_cast would need.
            const auto* c = dynamic_cast<const Connection*>(o);
            return c && c->busy;
        });
        return s->state() == QAbstractSocket::ConnectedState && (busy || s->bytesToWrite() > 0);
    }));
}

void FixtureServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the loop takes them until none is
    // left.
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        auto* c = new Connection(s);
        // The raw pointer is good for as long as the signal can fire, because c is a child of the
        // socket that sends it.
        connect(s, &QTcpSocket::readyRead, this, [this, c] { onReadyRead(c); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

// Adds the new bytes to the buffer and serves the complete requests in it, one after another. An
// incomplete request stays in the buffer untouched and is parsed from its start again when more
// bytes arrive. The loop stops when a reply is still outstanding; finishReply() then resumes it.
void FixtureServer::onReadyRead(Connection* c)
{
    c->buffer += c->socket->readAll();
    while (!c->busy) {
        // The blank line that ends the headers; until it has arrived there is nothing to parse.
        const qsizetype end = c->buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = c->buffer.left(end).split('\n');
        FixtureRequest req;
        // value() yields an empty array for a part that is not there, so a malformed request line
        // gives empty fields instead of an index out of range.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        req.method = first.value(0);
        req.target = first.value(1);
        // "/a?b=1" gives the path "/a" and the query "b=1".
        const qsizetype q = req.target.indexOf('?');
        req.path = q < 0 ? req.target : req.target.left(q);
        req.query = q < 0 ? QByteArray() : req.target.mid(q + 1);
        qsizetype length = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Skips a line that has no colon or no name before it.
            if (colon <= 0)
                continue;
            req.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // A missing header converts to 0, which means a request without a body.
        length = req.header("Content-Length").toLongLong();
        // The 4 is the blank line's own length: with end at 100 and a body of 20 the request takes
        // 124 bytes, and what follows belongs to the next one.
        if (c->buffer.size() < end + 4 + length)
            return; // body not complete yet
        req.body = c->buffer.mid(end + 4, length);
        c->buffer.remove(0, end + 4 + length);
        req.receivedMs = m_clock.elapsed();
        c->closeAfter = req.header("Connection").toLower() == "close";
        // Set before dispatch(), because an immediate reply lowers it again within that call and
        // the loop then goes on.
        c->busy = true;
        // Recorded before the handler runs, so a handler that counts requests finds its own
        // included.
        m_requests.append(req);
        Q_EMIT requestReceived(req);
        dispatch(c, req);
    }
}

void FixtureServer::dispatch(Connection* c, const FixtureRequest& req)
{
    // The path must match exactly, without the query; otherwise the fallback answers.
    const auto it = m_routes.constFind(req.path);
    const FixtureResponse resp = it != m_routes.constEnd() ? (*it)(req) : m_fallback(req);
    if (resp.hold) {
        m_held.append({QPointer<QObject>(c), resp, req.path});
        return;
    }
    answer(c, resp);
}

void FixtureServer::answer(Connection* c, const FixtureResponse& resp)
{
    // The connection stays open and busy, so later requests on it remain in the buffer.
    if (resp.fault == FixtureResponse::Fault::NeverAnswer)
        return;
    if (resp.delayMs > 0) {
        // With c as the context object the call is dropped if the socket goes first; the response
        // is copied because the caller's one is gone by then.
        QTimer::singleShot(resp.delayMs, c, [this, c, resp] { sendHeadersAndBody(c, resp); });
        return;
    }
    sendHeadersAndBody(c, resp);
}

void FixtureServer::sendHeadersAndBody(Connection* c, const FixtureResponse& resp)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(resp.status) + ' ' +
                      (resp.reason.isEmpty() ? reasonFor(resp.status) : resp.reason) + "\r\n";
    for (const auto& h : resp.headers)
        head += h.first + ": " + h.second + "\r\n";
    // Without a length the client can only take the close of the connection as the end of the
    // body.
    const bool sized = !resp.withoutLength && resp.fault != FixtureResponse::Fault::Endless;
    // A length set by the test is kept, even where it differs from the body's size.
    if (sized && !hasHeaderIn(resp.headers, "Content-Length"))
        head += "Content-Length: " + QByteArray::number(resp.body.size()) + "\r\n";
    head += "\r\n";
    c->socket->write(head);

    // Where Truncate and Reset break off. A negative cutAt means half, so a body of 11 bytes stops
    // after 5, and a cutAt beyond the end is limited to the whole body.
    const qsizetype cut =
        resp.cutAt < 0 ? resp.body.size() / 2 : std::min<qsizetype>(resp.cutAt, resp.body.size());
    if (!sized)
        c->closeAfter = true; // the close marks the end of the body
    switch (resp.fault) {
    case FixtureResponse::Fault::Endless:
        // streamEndlessly() divides by the size of the piece, so it must not be empty.
        streamEndlessly(c, resp.body.isEmpty() ? QByteArray("x") : resp.body);
        return;
    case FixtureResponse::Fault::Trickle:
        // At least one byte at a time, or the rest would never shrink.
        trickle(c, resp.body, std::max(1, resp.trickleBytes), resp.trickleIntervalMs);
        return;
    case FixtureResponse::Fault::Truncate:
        c->socket->write(resp.body.left(cut));
        c->socket->flush();
        // Closes in the normal way once the partial body is written, so the client meets an
        // orderly end before the announced length is reached.
        c->socket->disconnectFromHost();
        return;
    case FixtureResponse::Fault::Reset:
        c->socket->write(resp.body.left(cut));
        c->socket->flush();
        // abort() discards what the socket still buffers, so the partial body gets up to 100 ms to
        // reach the system first.
        c->socket->waitForBytesWritten(100);
        {
            const linger l{1, 0}; // close with RST instead of FIN
#if defined(Q_OS_WIN)
            ::setsockopt(SOCKET(c->socket->socketDescriptor()), SOL_SOCKET, SO_LINGER,
                         reinterpret_cast<const char*>(&l), sizeof l);
#elif defined(Q_OS_UNIX)
            ::setsockopt(int(c->socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
#endif
        }
        c->socket->abort();
        return;
    default:
        c->socket->write(resp.body);
        finishReply(c);
    }
}

// Sends one chunk and schedules itself for the rest: 10 bytes in chunks of 4 go out as 4, 4 and 2.
// The reply is finished along with the last chunk, and an empty body finishes at once.
void FixtureServer::trickle(Connection* c, QByteArray rest, int chunk, int intervalMs)
{
    c->socket->write(rest.left(chunk));
    // Hands the chunk to the system now, so it does not wait in the socket's buffer and merge with
    // the next.
    c->socket->flush();
    rest.remove(0, chunk);
    if (rest.isEmpty()) {
        finishReply(c);
        return;
    }
    QTimer::singleShot(intervalMs, c,
                       [this, c, rest, chunk, intervalMs] { trickle(c, rest, chunk, intervalMs); });
}

void FixtureServer::streamEndlessly(Connection* c, const QByteArray& piece)
{
    // Topped up whenever the socket has passed most of what it holds to the system, so the
    // server holds little however long the client reads.
    constexpr qsizetype kChunk = qsizetype{64} * 1024;
    // Short pieces are joined to roughly 64 KiB: 3 bytes repeated 21845 times make 65535. A piece
    // larger than that is used once, whole.
    const QByteArray chunk = piece.repeated(std::max<qsizetype>(1, kChunk / piece.size()));
    QTcpSocket* socket = c->socket;
    auto topUp = [socket, chunk] {
        // Keeps about two chunks waiting. The state check ends the loop when the client leaves,
        // since the buffer would then stop filling and the first condition could stay true.
        while (socket->bytesToWrite() < 2 * chunk.size() &&
               socket->state() == QAbstractSocket::ConnectedState)
            socket->write(chunk);
    };
    // With c as the context the topping up ends with the connection; finishReply() is never
    // reached, so it stays busy until then.
    connect(socket, &QTcpSocket::bytesWritten, c, topUp);
    topUp();
}

void FixtureServer::finishReply(Connection* c)
{
    c->busy = false;
    if (c->closeAfter) {
        c->socket->disconnectFromHost();
        return;
    }
    // Requests that arrived during the reply are already in the buffer and will not raise
    // readyRead again, so parsing is restarted here. The zero timer puts it on the next turn of
    // the loop, which avoids nesting inside an onReadyRead() that is still running.
    if (!c->buffer.isEmpty())
        QTimer::singleShot(0, c, [this, c] { onReadyRead(c); });
}

} // namespace velarin
