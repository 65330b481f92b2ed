/*
 * Gives each kind of error an English source text and translates it at the call. A returned string
 * keeps its language, so after a language switch callers must ask again. forFieldErrors() picks
 * one of these texts from the fields a reply names.
 */
#include "api/er.h"

#include "core/translation.h"
#include "models/main_api_model.h"

QString Er::error()
{
    return Velarin::tr("Unknown Error");
}
QString Er::networkError()
{
    return Velarin::tr("No Internet Connection");
}
QString Er::dataError()
{
    return Velarin::tr("Data is not valid");
}
QString Er::phoneError()
{
    return Velarin::tr("Phone is not valid");
}
QString Er::phoneTaken()
{
    return Velarin::tr("This device is linked to another account");
}
QString Er::password()
{
    return Velarin::tr("Please enter a password");
}
QString Er::emailError()
{
    return Velarin::tr("Email is not valid");
}
QString Er::range()
{
    return Velarin::tr("The value is not in range");
}
QString Er::notEmpty()
{
    return Velarin::tr("It mustn't be empty");
}
QString Er::deviceID()
{
    return Velarin::tr("Cannot find device number");
}
QString Er::mismatch()
{
    return Velarin::tr("Mismatch");
}

std::optional<QString> Er::forFieldErrors(const ErrorModel& errors, bool emailCounts)
{
    // With emailCounts false an email error is passed over: email plus phone gives the phone text,
    // email alone gives nothing.
    if (errors.email && emailCounts)
        return emailError();
    if (errors.password)
        return password();
    if (errors.mobileId)
        return phoneTaken();
    if (errors.phone)
        return phoneError();
    if (errors.name)
        return dataError();
    return std::nullopt;
}
