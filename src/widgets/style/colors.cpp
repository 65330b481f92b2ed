#include "widgets/style/colors.h"

#include <algorithm>

QColor darken(const QColor& color)
{
    const QColor hsl = color.toHsl();
    const float lightness = std::clamp(hsl.lightnessF() - 0.2f, 0.0f, 1.0f);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF())
        .convertTo(color.spec());
}
