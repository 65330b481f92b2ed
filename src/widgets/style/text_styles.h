#pragma once
#include <QColor>
#include <QFont>
#include <QString>

#include "widgets/style/theme_colors.h"

class QLabel;
class QWidget;

namespace velarin {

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
    // px is a standard size, as those below: it shows at the text size in force.
    TextStyle withPixelSize(int px) const;
};

// The named text styles, all in "Cairo" (the rest of the app is in "Tajawal").
// Sizes are logical pixels at the standard text size, times the text scale in force. The
// styles ask for proportional figures, but Qt 6.4 has no font-feature API (QFont::setFeature
// arrived in 6.7), so the font's default figures show.
class TextStyles
{
public:
    // The text scale: a factor over the standard sizes, for the whole app (1 until set).
    static double scale();
    // Takes effect at once: every widget given a style through apply() takes its size at the
    // new scale, the application font changes (every other widget, and each widget is told
    // with QEvent::ApplicationFontChange), and painters read the scaled styles as they paint.
    static void setScale(double factor);
    // A standard pixel size at the scale in force.
    static int scaled(int pixels);
    // The font of everything not given a style: "Tajawal", 11 pt at the standard size.
    static QFont applicationFont();

    static TextStyle title();     // 18, bold, Text
    static TextStyle cardTitle(); // 15, bold, Text
    static TextStyle emphasis();  // 15, semi-bold, Text
    static TextStyle paragraph(); // 17, normal, MutedText
    static TextStyle body();      // 17, normal, Text
    static TextStyle detail();    // 14, normal, Text
    static TextStyle caption();   // 13, normal, Text

    // Sets the font and the foreground colours (window text, text, button text), which follow
    // the theme; the widget's text also follows a change of scale.
    static void apply(QWidget* widget, const TextStyle& style);
    // A plain-text label in the style (texts from the service are never read as rich text).
    static QLabel* label(const QString& text, const TextStyle& style, QWidget* parent = nullptr);
};

} // namespace velarin
