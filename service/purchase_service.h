#pragma once
#include "api_reply.h"
#include "form_data.h"

#include <QStringList>

class CatalogueService;
class CodeHasher;
class Database;
class Throttle;

// Purchase codes, subscriptions and the student's own lists. Codes are kept only as keyed
// digests; wrong codes are throttled per account and per client address.
class PurchaseService
{
public:
    enum class Kind { Course, Material };

    PurchaseService(Database& db, CatalogueService& catalogue, const CodeHasher& codes,
                    Throttle& throttle);

    // `address` is the client's network address.
    ApiReply buy(Kind kind, qint64 accountId, const FormData& form, const QString& address);
    ApiReply myCourses(qint64 accountId);
    ApiReply myMaterials(qint64 accountId);
    ApiReply endedSubscriptions(qint64 accountId);
    // The subject's lectures, for its owner (or the demo account while demo mode is on).
    ApiReply lectures(qint64 accountId, bool demoAccess, const FormData& form);

    // Admin: COUNT fresh single-use codes; throws DatabaseError for an unknown target.
    QStringList issueCodes(Kind kind, qint64 targetId, int count);

    static constexpr int kSubscriptionDays = 365;

private:
    bool ownsCourse(qint64 accountId, qint64 courseId);
    bool ownsMaterial(qint64 accountId, qint64 materialId);

    Database& m_db;
    CatalogueService& m_catalogue;
    const CodeHasher& m_codes;
    Throttle& m_throttle;
};
