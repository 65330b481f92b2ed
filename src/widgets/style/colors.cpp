/*
 * Colour arithmetic without state: darkening, blending, and the luminance on which the contrast
 * ratio is built.
 */
#include "widgets/style/colors.h"

#include <algorithm>
#include <cmath>

namespace velarin {

QColor darken(const QColor& color)
{
    const QColor hsl = color.toHsl();
    // Lightness 0.5 becomes 0.3, and 0.1 stops at 0. The result goes back to the colour's own
    // spec.
    const float lightness = std::clamp(hsl.lightnessF() - 0.2f, 0.0f, 1.0f);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF())
        .convertTo(color.spec());
}

QColor composite(const QColor& top, const QColor& below)
{
    const double a = top.alphaF();
    const auto mix = [a](int over, int under) {
        // Black with alpha 128 over white gives 255 * (1 - 0.502), rounded to 127.
        return int(std::lround(over * a + under * (1.0 - a)));
    };
    return QColor(mix(top.red(), below.red()), mix(top.green(), below.green()),
                  mix(top.blue(), below.blue()));
}

double relativeLuminance(const QColor& color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; white on
    // black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace velarin
