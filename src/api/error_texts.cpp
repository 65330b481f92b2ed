/*
 * Maps kinds of error to English keys and translates a key only when its text is asked for. A
 * reply's field errors become a Text through forFieldErrors, and a failed call becomes a key
 * through failureKey. Both leave translation to a later step, so a kept key can follow a language
 * switch.
 */
#include "api/error_texts.h"

#include "api/api_result.h"
#include "core/translation.h"
#include "models/main_api_model.h"

namespace velarin {

QString ErrorTexts::key(Text text)
{
    switch (text) {
    case Text::Unknown:
        break;
    case Text::NoConnection:
        // QT_TRANSLATE_NOOP only marks the literal for Qt's translation tools; the key itself
        // stays English.
        return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "No Internet Connection"));
    case Text::DataInvalid:
        return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "Data is not valid"));
    case Text::PhoneInvalid:
        return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "Phone is not valid"));
    case Text::PhoneTaken:
        return QStringLiteral(
            QT_TRANSLATE_NOOP("Velarin", "This device is linked to another account"));
    case Text::Password:
        return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "Please enter a password"));
    case Text::EmailInvalid:
        return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "Email is not valid"));
    case Text::Range:
        return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "The value is not in range"));
    case Text::NotEmpty:
        return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "It mustn't be empty"));
    case Text::DeviceId:
        return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "Cannot find device number"));
    case Text::Mismatch:
        return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "Mismatch"));
    }
    return QStringLiteral(QT_TRANSLATE_NOOP("Velarin", "Unknown Error"));
}

QString ErrorTexts::text(Text text)
{
    return translate(key(text));
}

std::optional<ErrorTexts::Text> ErrorTexts::forFieldErrors(const ErrorModel& errors,
                                                           bool emailCounts)
{
    // The order decides when several fields are named: email and phone together give EmailInvalid,
    // or PhoneInvalid when emailCounts is false.
    if (errors.email && emailCounts)
        return Text::EmailInvalid;
    if (errors.password)
        return Text::Password;
    if (errors.mobileId)
        return Text::PhoneTaken;
    if (errors.phone)
        return Text::PhoneInvalid;
    if (errors.name)
        return Text::DataInvalid;
    return std::nullopt;
}

QString ErrorTexts::failureKey(const ApiFailure& failure)
{
    switch (failure.kind) {
    case ApiFailure::Kind::NoConnection:
        return key(Text::NoConnection);
    case ApiFailure::Kind::Refused:
    case ApiFailure::Kind::FieldErrors:
        // The service's own text serves as the key here, so callers can get strings that key()
        // does not list. An empty message falls through to "Unknown Error".
        if (!failure.message.isEmpty())
            return failure.message;
        break;
    // These kinds give the general text even when the failure carries a message.
    case ApiFailure::Kind::TimedOut:
    case ApiFailure::Kind::BrokenReply:
    case ApiFailure::Kind::SignedOut:
        break;
    }
    return key(Text::Unknown);
}

} // namespace velarin
