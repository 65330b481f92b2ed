#include "widgets/style/text_styles.h"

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
