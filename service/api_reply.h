#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <chrono>

// The envelope every API answer uses: "status", "message", "data", "errors", "access_token".
struct ApiReply
{
    int status = 200;
    QJsonObject body;
    // Sent as "Retry-After" when above zero.
    std::chrono::seconds retryAfter{0};

    // Success; a sign-in or sign-up carries no message.
    static ApiReply ok(const QJsonValue& data, const QString& message = {});
    // Refused input: 422 with "message" and "errors".
    static ApiReply invalid(const QJsonObject& errors);
    // A business refusal: {"status": "error", "message": …}.
    static ApiReply refusal(const QString& message, int status = 200);
    // A bare {"message": …}, for transport-level refusals (401, 404, 405, 413, 400).
    static ApiReply bare(int status, const QString& message);
    // Too many failed attempts: 429, a refusal the client shows, and when to try again.
    static ApiReply throttled(std::chrono::seconds retryAfter);
};

// Messages the service sends; the client's tables translate each of them.
namespace Messages {
inline const QString invalidData = QStringLiteral("The given data was invalid.");
inline const QString unauthenticated = QStringLiteral("Unauthenticated.");
inline const QString notFound = QStringLiteral("Not found.");
inline const QString methodNotAllowed = QStringLiteral("Method not allowed.");
inline const QString malformed = QStringLiteral("Malformed request.");
inline const QString tooLarge = QStringLiteral("The request is too large.");
inline const QString busy = QStringLiteral("The service is busy, please try again.");
inline const QString badCredentials = QStringLiteral("These credentials do not match our records.");
inline const QString demoUnavailable = QStringLiteral("The demo account is not available now.");
inline const QString tooManyAttempts =
    QStringLiteral("Too many failed attempts. Please try again later.");
inline const QString accountBlocked = QStringLiteral("This account is blocked.");
inline const QString loggedOut = QStringLiteral("Successfully logged out.");
inline const QString resetSent = QStringLiteral("We have emailed your password reset link.");
inline const QString profileUpdated = QStringLiteral("Profile updated successfully.");
inline const QString codeInvalid = QStringLiteral("This code is not valid.");
inline const QString codeUsed = QStringLiteral("This code has already been used.");
inline const QString courseOwned = QStringLiteral("You already own this course.");
inline const QString materialOwned = QStringLiteral("You already own this subject.");
inline const QString coursePurchased =
    QStringLiteral("The course has been purchased successfully.");
inline const QString materialPurchased =
    QStringLiteral("The subject has been purchased successfully.");
inline const QString mustBuy = QStringLiteral("You have to buy the subject or course First");
} // namespace Messages
