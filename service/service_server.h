#pragma once
#include <QString>

#include <memory>

class ApiRouter;
class SiteRoutes;
namespace httplib {
class Server;
}

// The HTTP side: binds 127.0.0.1 only, logs one line per request (method, path, status,
// time; never bodies, queries or headers), turns every failure into a clean reply.
class ServiceServer
{
public:
    ServiceServer(ApiRouter& api, SiteRoutes& site);
    ~ServiceServer();

    // Binds; returns the port, or -1 when the port cannot be had.
    int bind(int port);
    // Serves until stop(); blocks.
    bool serve();
    void stop();

    static constexpr size_t kMaxBody = size_t{1024} * 1024;

private:
    std::unique_ptr<httplib::Server> m_server;
};
