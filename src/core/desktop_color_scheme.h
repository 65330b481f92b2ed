#pragma once
#include <QString>
#include <memory>

#include "core/color_scheme.h"

namespace velarin {

// The desktop's own light/dark setting. On Linux the desktop portal's colour scheme
// (org.freedesktop.appearance color-scheme over D-Bus; 1 prefers dark, 2 light, 0 says
// nothing), followed through the portal's SettingChanged signal. On Windows the apps'
// setting (AppsUseLightTheme under the user's Themes\Personalize key), read again when the
// app comes to the front and every few seconds. Elsewhere, or where nothing answers: Unknown.
class DesktopColorScheme : public ColorScheme
{
    Q_OBJECT
public:
    // The D-Bus bus to ask; empty: the session bus (tests give a bus of their own).
    explicit DesktopColorScheme(QString busAddress = {}, QObject* parent = nullptr);
    ~DesktopColorScheme() override;

    void start() override;

private:
    class Watch;
    QString m_busAddress;
    std::unique_ptr<Watch> m_watch;
};

} // namespace velarin
