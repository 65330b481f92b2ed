/*
 * Settles which platform the app acts as: a recognised setting name wins, otherwise the compile
 * target stands.
 */
#include "core/platform.h"

namespace velarin {

Platform compileTargetPlatform()
{
#if defined(Q_OS_ANDROID)
    return Platform::Android;
#elif defined(Q_OS_IOS)
    return Platform::IOS;
#elif defined(Q_OS_WIN)
    return Platform::Windows;
#elif defined(Q_OS_MACOS)
    return Platform::MacOS;
#else
    // Also covers targets not tested above, such as a BSD.
    return Platform::Linux;
#endif
}

Platform platformFromName(const QString& name, Platform fallback)
{
    // Lets " Windows " match; an empty setting matches no name and yields the fallback.
    const QString n = name.trimmed().toLower();
    if (n == u"windows")
        return Platform::Windows;
    if (n == u"linux")
        return Platform::Linux;
    if (n == u"macos")
        return Platform::MacOS;
    if (n == u"android")
        return Platform::Android;
    if (n == u"ios")
        return Platform::IOS;
    return fallback;
}

Platform configuredPlatform(const QString& setting)
{
    return platformFromName(setting, compileTargetPlatform());
}

} // namespace velarin
