#include "core/log_privacy.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <algorithm>
#include <array>

namespace velarin {

namespace {

// The demonstration password travels as "mobile_id". "name" hides every name the service sends
// (courses too): the student's cannot be told apart by its key, and a course is named by its id
// in the log as well.
constexpr std::array<QLatin1StringView, 10> kPrivateKeys{
    QLatin1StringView("password"),  QLatin1StringView("access_token"), QLatin1StringView("token"),
    QLatin1StringView("mobile_id"), QLatin1StringView("noti_id"),      QLatin1StringView("email"),
    QLatin1StringView("phone"),     QLatin1StringView("name"),         QLatin1StringView("code"),
    QLatin1StringView("watermark"),
};

} // namespace

namespace LogPrivacy {

bool isPrivateKey(QStringView key)
{
    return std::any_of(kPrivateKeys.begin(), kPrivateKeys.end(), [key](QLatin1StringView k) {
        return key.compare(k, Qt::CaseInsensitive) == 0;
    });
}

QString hidden()
{
    return QStringLiteral("<hidden>");
}

QJsonValue redacted(const QJsonValue& value)
{
    if (value.isObject()) {
        QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = isPrivateKey(it.key()) ? QJsonValue(hidden()) : redacted(it.value());
        return o;
    }
    if (value.isArray()) {
        QJsonArray a = value.toArray();
        for (QJsonValueRef entry : a)
            entry = redacted(entry);
        return a;
    }
    return value;
}

QString account(const QString& email)
{
    const QByteArray digest =
        QCryptographicHash::hash(email.trimmed().toLower().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("account ") + QString::fromLatin1(digest.toHex().left(8));
}

QString address(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

} // namespace LogPrivacy

} // namespace velarin
