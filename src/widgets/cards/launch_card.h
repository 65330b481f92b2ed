#pragma once
#include <QString>
#include <optional>

#include "widgets/cards/tile.h"
#include "widgets/style/theme_colors.h"

namespace velarin {

class UrlLauncher;

// A card tile that opens a link in the system's browser through the launcher it is given: the
// icon in its colour, then the title (TextStyles::body, BrandText). Without a url it is hidden and
// takes no space. Only http, https, mailto, tel, tg and whatsapp addresses open; anything else is
// refused like an address the launcher cannot open: logged, nothing changes on screen.
class LaunchCard : public Tile
{
    Q_OBJECT
public:
    LaunchCard(UrlLauncher& launcher, const QString& title, std::optional<QString> url,
               const QString& iconName, ColorRole iconColor, QWidget* parent = nullptr);

    const std::optional<QString>& url() const { return m_url; }
    // A new address (none hides the tile).
    void setUrl(std::optional<QString> url);

Q_SIGNALS:
    void launched(bool opened);

private:
    bool _launchURL(const QString& url);

    UrlLauncher& m_launcher;
    std::optional<QString> m_url;
};

} // namespace velarin
