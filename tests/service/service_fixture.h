/*
 * Builds the accounts and catalogue choices that service tests start from, all through a
 * ServiceClient passed in by the caller. signUp combines a random device id with the registration
 * fields and keeps what the later sign-in needs. firstCourse walks down the catalogue with list,
 * feeding ids from one answer into the next request. Nothing here asserts: failures show up as
 * empty tokens, zero ids or empty arrays, which the caller has to check.
 */
#pragma once
// Shared steps of the service tests: sign-up with a fresh device, catalogue walks.
#include "service_client.h"

#include <QJsonArray>
#include <QUuid>

struct Student
{
    QString email;
    QString password;
    QString device;
    QString token;
    qint64 id = 0;
};

inline QString freshDevice()
{
    // A random UUID for each call keeps accounts apart, because the service refuses a second
    // sign-up from a device that is already bound.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The phone number is fixed, and the account tests compare the profile's watermark with this same
// value, so change both together.
inline Fields registerFields(const QString& email, const QString& password, const QString& device)
{
    return {{QStringLiteral("name"), QStringLiteral("طالب تجريبي")},
            {QStringLiteral("email"), email},
            {QStringLiteral("phone"), QStringLiteral("0791112233")},
            {QStringLiteral("password"), password},
            {QStringLiteral("mobile_id"), device},
            {QStringLiteral("noti_id"), QStringLiteral("windows")}};
}

inline Fields loginFields(const QString& email, const QString& password, const QString& device)
{
    return {{QStringLiteral("email"), email},
            {QStringLiteral("password"), password},
            {QStringLiteral("mobile_id"), device},
            {QStringLiteral("noti_id"), QStringLiteral("windows")}};
}

// Signs up a new student on a new device; token empty when the sign-up failed.
inline Student signUp(ServiceClient& client, const QString& email)
{
    // Aggregate initialisation follows the member order of Student; the first four members are all
    // strings, so reordering them would still compile but mix up the values.
    Student s{email, QStringLiteral("pass-1234"), freshDevice(), {}, 0};
    const ServiceReply reply =
        client.post(QStringLiteral("register"), registerFields(s.email, s.password, s.device));
    s.token = reply.json.value(QStringLiteral("access_token")).toString();
    s.id = reply.data().toObject().value(QStringLiteral("id")).toInteger();
    return s;
}

inline QJsonArray list(ServiceClient& client, const QString& path, const Fields& fields = {},
                       const QString& token = {})
{
    // A reply whose "data" is missing or not an array gives an empty array, the same as a
    // genuinely empty list.
    return client.post(path, fields, token).data().toArray();
}

// The first course of the first university of the local country, with its subjects.
struct CourseChoice
{
    // Remains 0, with no subjects, when the course list came back empty.
    qint64 courseId = 0;
    QJsonArray subjects;
};

inline CourseChoice firstCourse(ServiceClient& client)
{
    const QJsonArray categories = list(client, QStringLiteral("categories"));
    // On an empty array first() gives an undefined value, which converts to 0; the walk then goes
    // on with category 0 instead of stopping.
    const qint64 category = categories.first()[QStringLiteral("id")].toInteger();
    const QJsonArray universities =
        list(client, QStringLiteral("universities"),
             {{QStringLiteral("country_id"), QStringLiteral("1")},
              {QStringLiteral("category_id"), QString::number(category)}});
    const QString university =
        QString::number(universities.first()[QStringLiteral("id")].toInteger());
    const QJsonArray levels = list(client, QStringLiteral("levels"),
                                   {{QStringLiteral("university_id"), university},
                                    {QStringLiteral("country_id"), QStringLiteral("1")},
                                    {QStringLiteral("category_id"), QString::number(category)}});
    const QJsonArray courses =
        list(client, QStringLiteral("courses"),
             {{QStringLiteral("category_id"), QString::number(category)},
              {QStringLiteral("level_id"),
               QString::number(levels.first()[QStringLiteral("id")].toInteger())},
              {QStringLiteral("country_id"), QStringLiteral("1")},
              {QStringLiteral("university_id"), university}});
    CourseChoice choice;
    // Only this level is checked for emptiness, since without a course there is no id to request
    // subjects for.
    if (courses.isEmpty())
        return choice;
    choice.courseId = courses.first()[QStringLiteral("id")].toInteger();
    choice.subjects = list(client, QStringLiteral("materials"),
                           {{QStringLiteral("course_id"), QString::number(choice.courseId)},
                            {QStringLiteral("country_id"), QStringLiteral("1")},
                            {QStringLiteral("university_id"), university},
                            {QStringLiteral("level_id"), QStringLiteral("1")},
                            {QStringLiteral("category_id"), QString::number(category)}});
    return choice;
}
