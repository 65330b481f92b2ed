/*
 * Named styles are built afresh on each call through cairo(), so a caller may change its copy
 * freely. apply() puts a style on a widget through its font and palette, and label() uses it for
 * new labels.
 */
#include "widgets/style/my_text.h"

#include <QApplication>
#include <QLabel>

namespace {

TextStyle cairo(int pixelSize, QFont::Weight weight, const QColor& color)
{
    QFont font(QStringLiteral("Cairo"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return {font, color};
}

const QColor kBlack = QColor::fromRgba(0xFF000000);
const QColor kGrey = QColor::fromRgba(0xFF999999);

} // namespace

TextStyle MyText::title()
{
    return cairo(18, QFont::Bold, kBlack);
}

TextStyle MyText::homeCard()
{
    return cairo(15, QFont::Bold, kBlack);
}

TextStyle MyText::body1()
{
    // The palette is read at the time of the call, so a style taken before the application palette
    // is set keeps the earlier colour.
    return cairo(15, QFont::DemiBold, QApplication::palette().color(QPalette::WindowText));
}

TextStyle MyText::body2()
{
    return cairo(17, QFont::Normal, kGrey);
}

TextStyle MyText::display1()
{
    return cairo(17, QFont::Normal, kBlack);
}

TextStyle MyText::display2()
{
    return cairo(14, QFont::Normal, kBlack);
}

TextStyle MyText::display3()
{
    return cairo(13, QFont::Normal, kBlack);
}

void MyText::apply(QWidget* widget, const TextStyle& style)
{
    widget->setFont(style.font);
    QPalette p = widget->palette();
    // Without a colour group, setColor() covers active, inactive and disabled alike; the widget's
    // other roles keep their colours.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, style.color);
    widget->setPalette(p);
}

QLabel* MyText::label(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    apply(label, style);
    return label;
}
