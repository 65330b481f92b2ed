#pragma once
#include <QColor>
#include <QPalette>
#include <array>

namespace velarin {

// What a colour is for. Screens, views and painters name the role; the theme showing gives
// its colour (Theme::color), so light and dark are one switch.
enum class ColorRole {
    // Surfaces
    Page,        // the page behind everything
    Card,        // cards, bars, dialogs, the base of text fields
    CardPressed, // a card part held down (the buy button)
    CardSubtle,  // a quieter panel on a card
    FieldBox,    // the translucent box around a text field
    Divider,     // thin lines on cards
    Shadow,      // the soft shadow under cards
    LogoBand,    // the band behind the logo on the about card
    // Text and icons on pages and cards
    Text,
    MutedText, // secondary texts, the tabs not chosen
    BrandText, // links, prices, the chosen tab, brand-coloured icons
    ErrorText, // a field's error line
    // The brand
    Brand,     // brand-blue surfaces: the sign-in page, brand tiles and bars, filled buttons
    BrandVeil, // translucent brand over a picture
    OnBrand,   // text and icons over Brand and BrandVeil
    // Keyboard focus
    Focus,     // the ring around the focused control
    TileFocus, // the ring around a focused brand tile
    // Notices: filled, with OnColor (or OnLightColor, see Theme::textOn) over them
    NoticeInfo,
    NoticeSuccess,
    NoticeWarning,
    NoticeError,
    NoticeQuestion,
    NoticeNeutral, // the plain snack bar
    // Controls that are not available
    DisabledFill,
    DisabledText,
    // Over pictures, video, data colours and notices
    OnColor,      // light text and icons
    OnLightColor, // dark text where light text would not read (a light data colour)
    Scrim,        // the shade behind texts over a picture or video
    PlayerShade,  // the shade behind the player's controls and title
    Video,        // behind the video
    PlayerProgress,
    PlayerTrack,
    ColorTrack, // the track of a progress bar on a coloured card
    DotIdle,    // the slider's dots not showing
    Watermark,
    WatermarkBacking,
    // The marks of the contact links
    MarkTelegram,
    MarkFacebook,
    MarkTwitter,
    MarkInstagram,
    MarkYoutube,
    MarkWhatsapp,
};
inline constexpr int kColorRoleCount = int(ColorRole::MarkWhatsapp) + 1;

// One theme: a colour for every role, and the application palette that goes with it.
class ThemeColors
{
public:
    static const ThemeColors& light();
    static const ThemeColors& dark();

    bool isDark() const { return m_dark; }
    QColor color(ColorRole role) const { return QColor::fromRgba(m_colors[std::size_t(role)]); }
    // The application palette: `standard` (the style's own) with the theme's colours on it.
    QPalette palette(const QPalette& standard) const;

    // "Page", "Card", … (test messages and logs).
    static const char* roleName(ColorRole role);

private:
    ThemeColors(bool dark, const std::array<QRgb, kColorRoleCount>& colors)
        : m_dark(dark), m_colors(colors)
    {}

    bool m_dark;
    std::array<QRgb, kColorRoleCount> m_colors;
};

} // namespace velarin
