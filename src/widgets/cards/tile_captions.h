#pragma once
#include <QCache>
#include <QFont>
#include <QList>
#include <QStaticText>
#include <QString>

namespace velarin {

// Tile texts laid out once per text, width, line count and font size: painting the shaped
// glyphs again is cheap, shaping them every frame is not (thousands of Arabic names).
class TileCaptions
{
public:
    // The text's lines (at most `lines`, the last elided) at that width.
    const QList<QStaticText>& lines(const QString& text, const QFont& font, int width,
                                    int lines = 2);

private:
    QCache<QString, QList<QStaticText>> m_laid{4000}; // by width, lines, font and text
};

} // namespace velarin
