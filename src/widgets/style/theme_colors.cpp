/*
 * Holds the light and dark colour tables and derives the application palette from them. Each theme
 * is built once, on first use, by merging the shared colours with its own into an array indexed by
 * ColorRole. Lookups index that array directly, so the order of the enum, the completeness of the
 * tables and the order of the role names must all agree. palette() then maps roles onto Qt's
 * palette entries, a few for the light theme and a fuller set for the dark one.
 */
#include "widgets/style/theme_colors.h"

#include <initializer_list>
#include <utility>

namespace velarin {

namespace {

using R = ColorRole;
using Entries = std::initializer_list<std::pair<ColorRole, QRgb>>;

// The roles both themes paint alike (over pictures, video and strong colours), then the
// theme's own.
constexpr std::pair<ColorRole, QRgb> kShared[] = {
    {R::Brand, 0xFF0E4690},
    {R::BrandVeil, 0xBF0E4690},
    {R::OnBrand, 0xFFFFFFFF},
    {R::NoticeInfo, 0xFF0E4690},
    {R::NoticeSuccess, 0xFF2E7D32},
    {R::NoticeWarning, 0xFFE68A00},
    {R::NoticeError, 0xFFC62828},
    {R::NoticeQuestion, 0xFF00838F},
    {R::OnColor, 0xFFFFFFFF},
    {R::OnLightColor, 0xFF000000},
    {R::Scrim, 0xAA000000},
    {R::PlayerShade, 0x8C000000},
    {R::Video, 0xFF000000},
    {R::PlayerProgress, 0xFFFF0000},
    {R::PlayerTrack, 0x3CFFFFFF},
    {R::ColorTrack, 0x46FFFFFF},
    {R::DotIdle, 0xC8FFFFFF},
    {R::Watermark, 0x80FFFFFF},
    {R::WatermarkBacking, 0x99000000},
    {R::MarkTelegram, 0xFF029ED8},
    {R::MarkTwitter, 0xFF029ED8},
    {R::MarkInstagram, 0xFFF56040},
    {R::MarkYoutube, 0xFFE90109},
    {R::MarkWhatsapp, 0xFF45A146},
};

// Merges kShared and `own` into one array with a slot per role. Entries are placed by role, so
// their order in the lists does not matter, except that a role listed twice takes the later
// colour.
std::array<QRgb, kColorRoleCount> table(Entries own)
{
    std::array<QRgb, kColorRoleCount> colors{};
    // Tracked apart from the colours because an unfilled slot holds 0, which is also a valid QRgb,
    // fully transparent black.
    std::array<bool, kColorRoleCount> given{};
    const auto put = [&](ColorRole role, QRgb rgba) {
        colors[std::size_t(role)] = rgba;
        given[std::size_t(role)] = true;
    };
    for (const auto& [role, rgba] : kShared)
        put(role, rgba);
    // Runs after the shared colours, so a theme can override one of them by listing the same role.
    for (const auto& [role, rgba] : own)
        put(role, rgba);
    // The 24 shared roles and the 18 of each theme fill all 42 slots. A new role therefore needs
    // either one entry in kShared or one in both themes; the check runs only in builds with Qt's
    // assertions on.
    for (bool g : given)
        Q_ASSERT_X(g, "ThemeColors", "a role without a colour");
    return colors;
}

} // namespace

const ThemeColors& ThemeColors::light()
{
    // A function-local static, so it is ready even when another file's global initialiser asks for
    // it, as the active-theme pointer in theme.cpp does; that pointer also needs the object to
    // stay at one address. Values are 0xAARRGGBB with the alpha kept: FieldBox, 0x1F000000, is
    // black at 31/255, about 12 per cent.
    static const ThemeColors theme(false, table({
                                              {R::Page, 0xFFE6E6E6},
                                              {R::Card, 0xFFFFFFFF},
                                              {R::CardPressed, 0xFFE0E0E0},
                                              {R::CardSubtle, 0xFFEEEEEE},
                                              {R::FieldBox, 0x1F000000},
                                              {R::Divider, 0xFFDDDDDD},
                                              {R::Shadow, 0x1C000000},
                                              {R::LogoBand, 0xFF212121},
                                              {R::Text, 0xFF000000},
                                              {R::MutedText, 0xFF767676},
                                              {R::BrandText, 0xFF0E4690},
                                              {R::ErrorText, 0xFFA8001E},
                                              {R::Focus, 0xFF0E4690},
                                              {R::TileFocus, 0xFF0A3266},
                                              {R::NoticeNeutral, 0xFF323232},
                                              {R::DisabledFill, 0xFFBDBDBD},
                                              {R::DisabledText, 0xFFF5F5F5},
                                              {R::MarkFacebook, 0xFF0E4690},
                                          }));
    return theme;
}

// Dark greys with a touch of the brand's blue; the brand surfaces keep their blue, the
// brand-coloured texts and the focus ring take a lighter tint of it.
const ThemeColors& ThemeColors::dark()
{
    // Must list the same roles as light(), since neither theme falls back on the other. The
    // translucent box turns from black to white here, as a black veil would hardly show on the
    // dark card.
    static const ThemeColors theme(true, table({
                                             {R::Page, 0xFF121418},
                                             {R::Card, 0xFF1E2228},
                                             {R::CardPressed, 0xFF2C3139},
                                             {R::CardSubtle, 0xFF2C3139},
                                             {R::FieldBox, 0x1AFFFFFF},
                                             {R::Divider, 0xFF3A3F47},
                                             {R::Shadow, 0x5A000000},
                                             {R::LogoBand, 0xFF0B0D10},
                                             {R::Text, 0xFFE6E8EB},
                                             {R::MutedText, 0xFFA3A9B1},
                                             {R::BrandText, 0xFF8CB4F0},
                                             {R::ErrorText, 0xFFFF8A80},
                                             {R::Focus, 0xFF8CB4F0},
                                             {R::TileFocus, 0xFF8CB4F0},
                                             {R::NoticeNeutral, 0xFF3C4149},
                                             {R::DisabledFill, 0xFF3A3F47},
                                             {R::DisabledText, 0xFF8A9099},
                                             {R::MarkFacebook, 0xFF5B8DEF},
                                         }));
    return theme;
}

// Pass the style's own palette, not the one in force: the light theme sets only six entries, so
// starting from a dark palette would leave the dark text and bevel colours in place.
QPalette ThemeColors::palette(const QPalette& standard) const
{
    QPalette p = standard;
    // Without a colour group, setColor() writes the active, inactive and disabled groups alike.
    const auto all = [&p](QPalette::ColorRole entry, const QColor& c) { p.setColor(entry, c); };
    all(QPalette::Window, color(R::Page));
    all(QPalette::Base, color(R::Card));
    all(QPalette::Button, color(R::Card));
    all(QPalette::Highlight, color(R::Brand));
    all(QPalette::Link, color(R::BrandText));
    // The style's own hint grey is too faint to read.
    all(QPalette::PlaceholderText, color(R::MutedText));
    // The light theme keeps the style's own text, tooltip and bevel colours, and its disabled text
    // as well.
    if (!m_dark)
        return p;
    all(QPalette::WindowText, color(R::Text));
    all(QPalette::Text, color(R::Text));
    all(QPalette::ButtonText, color(R::Text));
    all(QPalette::BrightText, color(R::OnColor));
    all(QPalette::HighlightedText, color(R::OnBrand));
    all(QPalette::LinkVisited, color(R::BrandText));
    all(QPalette::AlternateBase, color(R::CardSubtle));
    all(QPalette::ToolTipBase, color(R::Card));
    all(QPalette::ToolTipText, color(R::Text));
    // The shades the style draws frames and bevels with.
    all(QPalette::Light, color(R::Divider).lighter(130));
    // The five shades must run from light to dark for bevels to look right. By their strongest
    // channel they are about 92 (71 raised by 1.3), 71, 57, 16 (24 divided by 1.5) and 8 (24
    // divided by 3).
    all(QPalette::Midlight, color(R::Divider));
    all(QPalette::Mid, color(R::CardPressed));
    all(QPalette::Dark, color(R::Page).darker(150));
    all(QPalette::Shadow, color(R::Page).darker(300));
    // Has to follow the text entries above, which also wrote the disabled group; set earlier, this
    // colour would be overwritten and disabled controls would look enabled.
    for (auto entry : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, entry, color(R::DisabledText));
    return p;
}

// Indexes the names by the role's numeric value, so they must stand in the enum's order. The
// pointer is to static storage and needs no freeing.
const char* ThemeColors::roleName(ColorRole role)
{
    static const char* const kNames[] = {
        "Page",         "Card",           "CardPressed",    "CardSubtle",
        "FieldBox",     "Divider",        "Shadow",         "LogoBand",
        "Text",         "MutedText",      "BrandText",      "ErrorText",
        "Brand",        "BrandVeil",      "OnBrand",        "Focus",
        "TileFocus",    "NoticeInfo",     "NoticeSuccess",  "NoticeWarning",
        "NoticeError",  "NoticeQuestion", "NoticeNeutral",  "DisabledFill",
        "DisabledText", "OnColor",        "OnLightColor",   "Scrim",
        "PlayerShade",  "Video",          "PlayerProgress", "PlayerTrack",
        "ColorTrack",   "DotIdle",        "Watermark",      "WatermarkBacking",
        "MarkTelegram", "MarkFacebook",   "MarkTwitter",    "MarkInstagram",
        "MarkYoutube",  "MarkWhatsapp",
    };
    // Catches a name missing or left over, but not two names swapped. The count is taken from
    // MarkWhatsapp, so a role added after it in the enum must also become the one kColorRoleCount
    // is computed from.
    static_assert(std::size(kNames) == kColorRoleCount);
    return kNames[std::size_t(role)];
}

} // namespace velarin
