#pragma once
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// A font and a text colour. Copy one of TextStyles's and change what the caller's look needs:
//   TextStyles::title().withColor(Theme::brandBlue())
struct TextStyle
{
    QFont font;
    QColor color;

    TextStyle withColor(const QColor& c) const { return {font, c}; }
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
    static TextStyle title();     // 18, bold, black
    static TextStyle cardTitle(); // 15, bold, black
    static TextStyle emphasis();  // 15, semi-bold, the theme's text colour
    static TextStyle paragraph(); // 17, normal, grey
    static TextStyle body();      // 17, normal, black
    static TextStyle detail();    // 14, normal, black
    static TextStyle caption();   // 13, normal, black

    // Sets the font and the foreground colours (window text, text, button text).
    static void apply(QWidget* widget, const TextStyle& style);
    // A plain-text label in the style (texts from the service are never read as rich text).
    static QLabel* label(const QString& text, const TextStyle& style, QWidget* parent = nullptr);
};
