#pragma once
#include <QString>
#include <optional>

namespace velarin {

struct ApiFailure;
struct ErrorModel;

// The user-facing error texts. Each has a key, its English source text, which a notice keeps
// and translates when shown; the functions give the text in the language current at each read
// (so a language switch changes them at once).
class ErrorTexts
{
public:
    enum class Text {
        Unknown,      // "Unknown Error": a failure with nothing more to tell
        NoConnection, // "No Internet Connection": the request never reached the service
        DataInvalid,  // field errors name "name"
        PhoneInvalid, // field errors name "phone"; a phone input is not valid
        PhoneTaken,   // field errors name "mobile_id"
        Password,     // field errors name "password"
        EmailInvalid, // field errors name "email"; an e-mail input is not valid
        Range,        // a value outside its bounds
        NotEmpty,     // a required input is empty
        DeviceId,     // the device has no identifier
        Mismatch,     // the password confirmation differs
    };

    static QString key(Text text);
    static QString text(Text text);

    static QString error() { return text(Text::Unknown); }
    static QString networkError() { return text(Text::NoConnection); }
    static QString dataError() { return text(Text::DataInvalid); }
    static QString phoneError() { return text(Text::PhoneInvalid); }
    static QString phoneTaken() { return text(Text::PhoneTaken); }
    static QString password() { return text(Text::Password); }
    static QString emailError() { return text(Text::EmailInvalid); }
    static QString range() { return text(Text::Range); }
    static QString notEmpty() { return text(Text::NotEmpty); }
    static QString deviceID() { return text(Text::DeviceId); }
    static QString mismatch() { return text(Text::Mismatch); }

    // The notice for a failed call, as a key: "No Internet Connection" when it never reached
    // the service, the service's own text for a refusal that has one, else "Unknown Error".
    static QString failureKey(const ApiFailure& failure);

    // The key for a reply's field errors, by the first kind present: "email" (only when
    // emailCounts), "password", "mobile_id", "phone", "name". Nothing for other kinds.
    static std::optional<Text> forFieldErrors(const ErrorModel& errors, bool emailCounts);
};

} // namespace velarin
