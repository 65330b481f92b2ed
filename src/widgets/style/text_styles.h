#pragma once
#include <QColor>
#include <QFont>
#include <QString>

#include "widgets/style/theme_colors.h"

class QLabel;
class QWidget;

// A font and the role of its colour. Copy one of TextStyles's and change what the caller's
// look needs:
//   TextStyles::title().withRole(ColorRole::BrandText)
struct TextStyle
{
    QFont font;
    ColorRole role = ColorRole::Text;

    // The role's colour in the theme showing (painters read it when they paint).
    QColor color() const;
    TextStyle withRole(ColorRole r) const { return {font, r}; }
    TextStyle withWeight(QFont::Weight w) const
    {
        TextStyle s = *this;
        s.font.setWeight(w);
        return s;
    }
    TextStyle withPixelSize(int px) const
    {
        TextStyle s = *this;
        s.font.setPixelSize(px);
        return s;
    }
};

// The named text styles, all in "Cairo" (the rest of the app is in "Tajawal").
// Sizes are logical pixels. The styles ask for proportional figures, but Qt 6.4 has no
// font-feature API (QFont::setFeature arrived in 6.7), so the font's default figures show.
class TextStyles
{
public:
    static TextStyle title();     // 18, bold, Text
    static TextStyle cardTitle(); // 15, bold, Text
    static TextStyle emphasis();  // 15, semi-bold, Text
    static TextStyle paragraph(); // 17, normal, MutedText
    static TextStyle body();      // 17, normal, Text
    static TextStyle detail();    // 14, normal, Text
    static TextStyle caption();   // 13, normal, Text

    // Sets the font and the foreground colours (window text, text, button text), which
    // follow the theme.
    static void apply(QWidget* widget, const TextStyle& style);
    // A plain-text label in the style (texts from the service are never read as rich text).
    static QLabel* label(const QString& text, const TextStyle& style, QWidget* parent = nullptr);
};
