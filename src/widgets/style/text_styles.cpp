#include "widgets/style/text_styles.h"

#include <QApplication>
#include <QLabel>

namespace {

double g_scale = 1.0;
// The standard pixel size of a widget's styled font (apply()), read when the scale changes.
constexpr char kStandardPixels[] = "velarinTextPixels";
constexpr double kApplicationPoints = 11;

TextStyle cairo(int pixelSize, QFont::Weight weight, const QColor& color)
{
    QFont font(QStringLiteral("Cairo"));
    font.setPixelSize(TextStyles::scaled(pixelSize));
    font.setWeight(weight);
    return {font, color};
}

const QColor kBlack = QColor::fromRgba(0xFF000000);
const QColor kGrey = QColor::fromRgba(0xFF999999);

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
    if (!(factor > 0) || factor == g_scale)
        return;
    g_scale = factor;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (QWidget* widget : QApplication::allWidgets()) {
        const QVariant standard = widget->property(kStandardPixels);
        if (!standard.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(scaled(standard.toInt()));
        widget->setFont(font);
    }
    QApplication::setFont(applicationFont());
}

TextStyle TextStyles::title()
{
    return cairo(18, QFont::Bold, kBlack);
}

TextStyle TextStyles::cardTitle()
{
    return cairo(15, QFont::Bold, kBlack);
}

TextStyle TextStyles::emphasis()
{
    return cairo(15, QFont::DemiBold, QApplication::palette().color(QPalette::WindowText));
}

TextStyle TextStyles::paragraph()
{
    return cairo(17, QFont::Normal, kGrey);
}

TextStyle TextStyles::body()
{
    return cairo(17, QFont::Normal, kBlack);
}

TextStyle TextStyles::detail()
{
    return cairo(14, QFont::Normal, kBlack);
}

TextStyle TextStyles::caption()
{
    return cairo(13, QFont::Normal, kBlack);
}

void TextStyles::apply(QWidget* widget, const TextStyle& style)
{
    widget->setFont(style.font);
    // The styles' sizes are scaled from whole standard sizes, so at a scale of 1 or more
    // dividing gives the standard size back exactly (rounding moved it by half a pixel at most).
    widget->setProperty(kStandardPixels, style.font.pixelSize() > 0
                                             ? QVariant(qRound(style.font.pixelSize() / g_scale))
                                             : QVariant());
    QPalette p = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, style.color);
    widget->setPalette(p);
}

QLabel* TextStyles::label(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    apply(label, style);
    return label;
}
