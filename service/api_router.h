#pragma once
#include "api_reply.h"
#include "form_data.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

class AccountService;
class CatalogueService;
class Database;
class PurchaseService;

// Maps every API path under /api/ to its handler, checks the method, parses the form body
// and the bearer token, and writes the JSON envelope.
class ApiRouter
{
public:
    ApiRouter(Database& db, AccountService& accounts, CatalogueService& catalogue,
              PurchaseService& purchases);

    // Handles any request whose path starts with /api/.
    void handle(const httplib::Request& request, const std::string& body,
                httplib::Response& response);

    static void write(httplib::Response& response, const ApiReply& reply);

private:
    struct Call
    {
        const FormData& form;
        qint64 accountId;       // 0 on public paths
        const QString& token;   // empty on public paths
        const QString& address; // the client's network address
    };
    struct Route
    {
        std::string method;
        bool signedIn;
        std::function<ApiReply(const Call&)> handler;
    };

    void addRoutes();
    ApiReply dispatch(const httplib::Request& request, const std::string& body);

    Database& m_db;
    AccountService& m_accounts;
    CatalogueService& m_catalogue;
    PurchaseService& m_purchases;
    std::map<std::string, Route> m_routes;
};
