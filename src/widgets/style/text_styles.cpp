/*
 * Builds the named fonts at one process-wide scale and keeps styled widgets in step when that
 * scale changes. apply() records each widget's unscaled pixel size as a property, and setScale()
 * recomputes from that record, so rounding does not pile up over repeated changes. A TextStyle is
 * a snapshot: its font keeps the scale it was built at, while its colour is looked up by role on
 * request.
 */
#include "widgets/style/text_styles.h"

#include <QApplication>
#include <QLabel>

#include "widgets/style/role_palette.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

double g_scale = 1.0;
// The standard pixel size of a widget's styled font (apply()), read when the scale changes.
constexpr char kStandardPixels[] = "velarinTextPixels";
constexpr double kApplicationPoints = 11;

TextStyle cairo(int pixelSize, QFont::Weight weight, ColorRole role)
{
    QFont font(QStringLiteral("Cairo"));
    font.setPixelSize(TextStyles::scaled(pixelSize));
    font.setWeight(weight);
    return {font, role};
}

constexpr ColorRole kText = ColorRole::Text;

} // namespace

TextStyle TextStyle::withPixelSize(int px) const
{
    TextStyle s = *this;
    s.font.setPixelSize(TextStyles::scaled(px));
    return s;
}

double TextStyles::scale()
{
    return g_scale;
}

int TextStyles::scaled(int pixels)
{
    // At 1.15, 15 becomes 17.25 and rounds to 17. The floor of 1 is there because QFont rejects a
    // pixel size of zero.
    return qMax(1, qRound(pixels * g_scale));
}

QFont TextStyles::applicationFont()
{
    QFont font(QStringLiteral("Tajawal"));
    font.setPointSizeF(kApplicationPoints * g_scale);
    return font;
}

void TextStyles::setScale(double factor)
{
    // Written as a negation so that NaN is refused too; apply() divides by the scale, which must
    // stay above zero.
    if (!(factor > 0) || factor == g_scale)
        return;
    // Kept even without a QApplication, so an application font built later already has the scale.
    g_scale = factor;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (QWidget* widget : QApplication::allWidgets()) {
        const QVariant standard = widget->property(kStandardPixels);
        if (!standard.isValid())
            continue;
        // Starting from the widget's present font keeps its family and weight; only the size
        // changes.
        QFont font = widget->font();
        font.setPixelSize(scaled(standard.toInt()));
        widget->setFont(font);
    }
    QApplication::setFont(applicationFont());
}

QColor TextStyle::color() const
{
    return Theme::color(role);
}

TextStyle TextStyles::title()
{
    return cairo(18, QFont::Bold, kText);
}

TextStyle TextStyles::cardTitle()
{
    return cairo(15, QFont::Bold, kText);
}

TextStyle TextStyles::emphasis()
{
    return cairo(15, QFont::DemiBold, kText);
}

TextStyle TextStyles::paragraph()
{
    return cairo(17, QFont::Normal, ColorRole::MutedText);
}

TextStyle TextStyles::body()
{
    return cairo(17, QFont::Normal, kText);
}

TextStyle TextStyles::detail()
{
    return cairo(14, QFont::Normal, kText);
}

TextStyle TextStyles::caption()
{
    return cairo(13, QFont::Normal, kText);
}

void TextStyles::apply(QWidget* widget, const TextStyle& style)
{
    // The style must have been built at the scale in force, since the division below uses it: an
    // 18 px font built at 1 but applied at 1.5 would be recorded as 12. A font sized in points
    // reports a pixel size of -1; the invalid QVariant then removes the property, and setScale()
    // passes the widget by.
    widget->setFont(style.font);
    // The styles' sizes are scaled from whole standard sizes, so at a scale of 1 or more
    // dividing gives the standard size back exactly (rounding moved it by half a pixel at most).
    widget->setProperty(kStandardPixels, style.font.pixelSize() > 0
                                             ? QVariant(qRound(style.font.pixelSize() / g_scale))
                                             : QVariant());
    for (auto entry : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        RolePalette::set(widget, entry, style.role);
}

QLabel* TextStyles::label(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    apply(label, style);
    return label;
}

} // namespace velarin
