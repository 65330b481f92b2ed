#pragma once
#include <QString>
#include <optional>

struct ErrorModel;

// The user-facing error texts, translated in the language current at each read
// (so a language switch changes them at once).
class Er
{
public:
    static QString error();        // "Unknown Error": any transport failure
    static QString networkError(); // "No Internet Connection": the connectivity check failed
    static QString dataError();    // field errors name "name"
    static QString phoneError();   // field errors name "phone"; a phone input is not valid
    static QString phoneTaken();   // field errors name "mobile_id"
    static QString password();     // field errors name "password"
    static QString emailError();   // field errors name "email"; an e-mail input is not valid
    static QString range();        // a value outside its bounds
    static QString notEmpty();     // a required input is empty
    static QString deviceID();     // the device has no identifier
    static QString mismatch();     // the password confirmation differs

    // The text for a reply's field errors, by the first kind present: "email" (only when
    // emailCounts), "password", "mobile_id", "phone", "name". Nothing for other kinds.
    static std::optional<QString> forFieldErrors(const ErrorModel& errors, bool emailCounts);
};
