#pragma once
#include <QString>

namespace velarin {

// The build a branch is written for. Windows, Linux and macOS run the desktop branches;
// Android and iOS the mobile ones.
enum class Platform { Windows, Linux, MacOS, Android, IOS };

// The compile target.
Platform compileTargetPlatform();
// "windows", "linux", "macos", "android", "ios" (case-insensitive); anything else: fallback.
Platform platformFromName(const QString& name, Platform fallback);
// The compile target, unless the `platform` setting names another one.
Platform configuredPlatform(const QString& setting);

inline bool isMobile(Platform p)
{
    return p == Platform::Android || p == Platform::IOS;
}
inline bool isDesktop(Platform p)
{
    return !isMobile(p);
}

} // namespace velarin
