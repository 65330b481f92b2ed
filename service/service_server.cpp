/*
 * Wires up one httplib server: API paths go to the ApiRouter, SiteRoutes installs its own paths,
 * and errors and exceptions become JSON replies. The constructor registers everything; after that
 * bind() must succeed before serve() is called, and stop() ends serving. The handlers keep
 * references to the router and the site routes, so both must outlive this object.
 */
#include "service_server.h"
#include "api_reply.h"
#include "api_router.h"
#include "site_routes.h"

#include <QElapsedTimer>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {
// One clock per thread: the pre-routing handler starts it and the logger reads it on the same
// worker, so parallel requests do not disturb each other's times.
thread_local QElapsedTimer requestClock;

const char* reasonFor(int status)
{
    switch (status) {
    case 400:
        return "Malformed request.";
    case 404:
        return "Not found.";
    case 405:
        return "Method not allowed.";
    case 413:
        return "The request is too large.";
    default:
        return status >= 500 ? "The service is busy, please try again." : "Malformed request.";
    }
}
} // namespace

ServiceServer::ServiceServer(ApiRouter& api, SiteRoutes& site)
    : m_server(std::make_unique<httplib::Server>())
{
    auto& s = *m_server;
    s.set_payload_max_length(kMaxBody);
    s.set_read_timeout(10, 0);
    s.set_keep_alive_max_count(1000);
    s.set_keep_alive_timeout(2);
    // Each kept-alive connection holds a worker: give clients with several connections room.
    s.new_task_queue = [] { return new httplib::ThreadPool(32); };
    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestClock.start();
        return httplib::Server::HandlerResponse::Unhandled;
    });

    s.set_tcp_nodelay(true);
    auto apiHandler = [&api](const httplib::Request& req, httplib::Response& res) {
        api.handle(req, req.body, res);
    };
    // Bodies are read here rather than by the library, whose own form parsing refuses
    // form bodies over 8 KB; the 1 MB payload limit still applies.
    auto apiReader = [&api](const httplib::Request& req, httplib::Response& res,
                            const httplib::ContentReader& reader) {
        std::string body;
        // Returning false ends the read once the limit is passed, which bounds the memory used but
        // also makes complete false. That is why size is tested first below: an oversized body
        // gets 413, not 400.
        const bool complete = reader([&body](const char* data, size_t length) {
            body.append(data, length);
            return body.size() <= kMaxBody;
        });
        const std::string declared = req.get_header_value("Content-Length");
        // At most nine digits reach strtoull, so it cannot overflow: 1048576 passes, 1048577 is
        // too large, and a ten-digit value is refused by its length alone. Without a
        // Content-Length only the counted bytes decide.
        const bool tooLarge =
            body.size() > kMaxBody || declared.size() > 9 ||
            (!declared.empty() && std::strtoull(declared.c_str(), nullptr, 10) > kMaxBody);
        if (tooLarge || !complete) {
            // Part of the body may still be unread on the connection and would be taken for the
            // next request if the client reused it.
            res.set_header("Connection", "close");
            ApiRouter::write(res, tooLarge ? ApiReply::bare(413, Messages::tooLarge)
                                           : ApiReply::bare(400, Messages::malformed));
            return;
        }
        api.handle(req, body, res);
    };
    s.Get(R"(/api/.*)", apiHandler);
    s.Post(R"(/api/.*)", apiReader);
    s.Put(R"(/api/.*)", apiReader);
    s.Delete(R"(/api/.*)", apiReader);
    s.Patch(R"(/api/.*)", apiReader);
    s.Options(R"(/api/.*)", apiHandler);
    site.install(s);

    // Anything the routes did not answer (unknown path, refused body, bad request line)
    // still gets a JSON envelope; handlers that wrote a body keep it.
    s.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty() || res.content_length_ > 0)
                return httplib::Server::HandlerResponse::Unhandled;
            int status = res.status;
            // Every server fault goes out as 503, so a 500 gets the busy text and not its own
            // code.
            if (status >= 500)
                status = 503;
            ApiRouter::write(res, ApiReply::bare(status, QString::fromUtf8(reasonFor(status))));
            return httplib::Server::HandlerResponse::Handled;
        }));
    s.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, const std::exception_ptr& error) {
            try {
                if (error)
                    std::rethrow_exception(error);
            } catch (const std::exception& e) {
                qWarning("request failed: %s", e.what());
            } catch (...) {
                qWarning("request failed");
            }
            ApiRouter::write(res, ApiReply::bare(503, Messages::busy));
        });
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        const qint64 ms = requestClock.isValid() ? requestClock.elapsed() : 0;
        std::fprintf(stderr, "%s %s %d %lldms\n", req.method.c_str(),
                     req.path.substr(0, 200).c_str(), res.status, static_cast<long long>(ms));
    });
}

// Defined here because unique_ptr needs the complete httplib::Server to delete it, and the header
// only forward-declares it.
ServiceServer::~ServiceServer() = default;

int ServiceServer::bind(int port)
{
    // Port 0 lets the system pick a free port, so callers must use the returned number.
    if (port == 0)
        return m_server->bind_to_any_port("127.0.0.1");
    return m_server->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool ServiceServer::serve()
{
    return m_server->listen_after_bind();
}

// serve() blocks its own thread, so this has to come from another one.
void ServiceServer::stop()
{
    m_server->stop();
}
