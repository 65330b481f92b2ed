#pragma once
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <QUrl>

namespace velarin {

// What the log may say about a student. One list names the fields that hold a secret or a
// personal value (password, token, device and push ids, e-mail, phone, name, purchase code,
// watermark); every line that prints form fields or replies hides their values through it.
namespace LogPrivacy {

// Whether a form field or reply key holds a value that never reaches the log (any case).
bool isPrivateKey(QStringView key);
// Stands in for a hidden value.
QString hidden();
// The value with the values of private keys hidden, at any depth.
QJsonValue redacted(const QJsonValue& value);
// Names an account in the log without its e-mail: a short hash of the e-mail as typed
// (trimmed, any case), the same for every run.
QString account(const QString& email);
// An address for the log: no query (it carries the watermark), user info or fragment.
QString address(const QUrl& url);

} // namespace LogPrivacy

} // namespace velarin
