/*
 * Turns an HTTP request under /api/ into a call on one of the services and writes the answer back
 * as JSON. The constructor fills a table from path to route, and handle() then sends each request
 * through dispatch() and write(). dispatch() checks in a fixed order: unknown path, wrong method,
 * malformed form, missing sign-in; the first that fails decides the status. Handlers therefore run
 * with a parsed form and, on signed-in routes, with a known account id.
 */
#include "api_router.h"
#include "account_service.h"
#include "catalogue_service.h"
#include "database.h"
#include "purchase_service.h"
#include "settings_store.h"

#include <QJsonDocument>
#include <httplib.h>

ApiRouter::ApiRouter(Database& db, AccountService& accounts, CatalogueService& catalogue,
                     PurchaseService& purchases)
    : m_db(db), m_accounts(accounts), m_catalogue(catalogue), m_purchases(purchases)
{
    addRoutes();
}

void ApiRouter::addRoutes()
{
    using Kind = PurchaseService::Kind;
    // The handlers capture this, so the router has to stay at its address for as long as the table
    // is used. Registering a path twice replaces the earlier route without notice.
    auto pub = [this](const char* path, auto handler) {
        m_routes[path] = Route{"POST", false, handler};
    };
    // Same as pub, except that dispatch() demands a valid token first. A handler that reads
    // accountId or token belongs here, since public routes get 0 and an empty string.
    auto own = [this](const char* path, auto handler) {
        m_routes[path] = Route{"POST", true, handler};
    };

    pub("register", [this](const Call& c) { return m_accounts.registerAccount(c.form); });
    pub("login", [this](const Call& c) { return m_accounts.login(c.form, c.address); });
    pub("forget/password", [this](const Call& c) { return m_accounts.forgetPassword(c.form); });
    own("me", [this](const Call& c) { return m_accounts.profile(c.accountId); });
    own("update/profile",
        [this](const Call& c) { return m_accounts.updateProfile(c.accountId, c.token, c.form); });
    own("logout", [this](const Call& c) { return m_accounts.logout(c.token); });

    pub("categories", [this](const Call&) { return m_catalogue.categories(); });
    pub("countries", [this](const Call& c) { return m_catalogue.countries(c.form); });
    pub("universities", [this](const Call& c) { return m_catalogue.universities(c.form); });
    pub("levels", [this](const Call& c) { return m_catalogue.levels(c.form); });
    pub("courses", [this](const Call& c) { return m_catalogue.courses(c.form); });
    pub("materials", [this](const Call& c) { return m_catalogue.materials(c.form); });
    // A second path for the same list; both read course_id from the form.
    pub("materials/by/course", [this](const Call& c) { return m_catalogue.materials(c.form); });
    pub("home", [this](const Call&) { return m_catalogue.home(); });
    pub("news", [this](const Call&) { return m_catalogue.news(); });
    pub("quizzes", [this](const Call&) { return m_catalogue.quizzes(); });
    // Entered by hand because both helpers fix the method to POST. As a GET route it also answers
    // HEAD.
    m_routes["demo"] = Route{"GET", false, [this](const Call&) {
                                 return ApiReply::ok(QJsonObject{
                                     {QStringLiteral("demo"), SettingsStore::demoMode(m_db)}});
                             }};

    own("get/material/videos", [this](const Call& c) {
        // Both conditions must hold, so switching demo mode off also ends the special treatment of
        // sessions opened earlier. With the mode off, the account is not looked up at all.
        const bool demo = SettingsStore::demoMode(m_db) && m_accounts.isDemoAccount(c.accountId);
        return m_purchases.lectures(c.accountId, demo, c.form);
    });
    own("my/courses", [this](const Call& c) { return m_purchases.myCourses(c.accountId); });
    own("my/materials", [this](const Call& c) { return m_purchases.myMaterials(c.accountId); });
    own("check/subscription",
        [this](const Call& c) { return m_purchases.endedSubscriptions(c.accountId); });
    own("buy/course", [this](const Call& c) {
        return m_purchases.buy(Kind::Course, c.accountId, c.form, c.address);
    });
    own("buy/material", [this](const Call& c) {
        return m_purchases.buy(Kind::Material, c.accountId, c.form, c.address);
    });
}

void ApiRouter::write(httplib::Response& response, const ApiReply& reply)
{
    response.status = reply.status;
    // A zero wait means there is nothing to announce, so ordinary replies carry no such header.
    if (reply.retryAfter.count() > 0)
        response.set_header("Retry-After", std::to_string(reply.retryAfter.count()));
    response.set_content(QJsonDocument(reply.body).toJson(QJsonDocument::Compact).toStdString(),
                         "application/json");
}

void ApiRouter::handle(const httplib::Request& request, const std::string& body,
                       httplib::Response& response)
{
    // Filled either by dispatch() or by the catch below, so write() runs once on both paths.
    ApiReply reply;
    try {
        reply = dispatch(request, body);
    } catch (const DatabaseError& error) {
        // Only a database that stays locked gets here; the request can be retried.
        qWarning("database: %s", error.what());
        reply = ApiReply::bare(503, Messages::busy);
    }
    write(response, reply);
}

ApiReply ApiRouter::dispatch(const httplib::Request& request, const std::string& body)
{
    // Relies on the caller passing only paths that start with /api/; a path shorter than the
    // prefix would make substr() throw. "/api/my/courses" gives "my/courses", which must match a
    // table key exactly, so a trailing slash leads to 404.
    const std::string path = request.path.substr(std::string("/api/").size());
    const auto route = m_routes.find(path);
    if (route == m_routes.end())
        return ApiReply::bare(404, Messages::notFound);
    // HEAD is accepted wherever GET is, as HTTP expects, but not on POST routes.
    const bool head = request.method == "HEAD" && route->second.method == "GET";
    if (request.method != route->second.method && !head)
        return ApiReply::bare(405, Messages::methodNotAllowed);

    // Only a POST body is read as a form. Other methods get an empty form, so whatever body they
    // carry cannot cause a 400.
    std::optional<FormData> form = FormData::parse(request.method == "POST" ? body : std::string());
    if (!form)
        return ApiReply::bare(400, Messages::malformed);

    qint64 accountId = 0;
    QString token;
    if (route->second.signedIn) {
        const std::string header = request.get_header_value("Authorization");
        const std::string scheme = "Bearer ";
        // The scheme must match exactly, including case and the space. A missing header, another
        // scheme or a bare "Bearer " leaves the token empty, and authenticate() refuses that, so
        // all of them end in the same 401.
        if (header.size() > scheme.size() && header.compare(0, scheme.size(), scheme) == 0)
            token = QString::fromUtf8(header.substr(scheme.size())).trimmed();
        const auto account = m_accounts.authenticate(token);
        if (!account)
            return ApiReply::bare(401, Messages::unauthenticated);
        accountId = *account;
    }
    const QString address = QString::fromStdString(request.remote_addr);
    // Call holds references to the locals above, so a handler must finish its work with them
    // before it returns and must not keep the Call.
    return route->second.handler(Call{*form, accountId, token, address});
}
