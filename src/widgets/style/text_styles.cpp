#include "widgets/style/text_styles.h"

#include <QLabel>

#include "widgets/style/role_palette.h"
#include "widgets/style/theme.h"

namespace {

TextStyle cairo(int pixelSize, QFont::Weight weight, ColorRole role)
{
    QFont font(QStringLiteral("Cairo"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return {font, role};
}

constexpr ColorRole kText = ColorRole::Text;

} // namespace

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
    widget->setFont(style.font);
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
