#include "widgets/cards/tile_captions.h"

#include <QTextOption>
#include <QTransform>

#include "widgets/controls/elided_label.h"

namespace velarin {

const QList<QStaticText>& TileCaptions::lines(const QString& text, const QFont& font, int width,
                                              int lines)
{
    // The looks' fonts differ in size (in pixels: the text styles; in points: others) or
    // weight, and the sizes follow the text scale; QFont::key() is too slow per frame.
    const QChar bar = QLatin1Char('|');
    const QString key = QString::number(width) + bar + QString::number(lines) + bar +
                        QString::number(font.pixelSize()) + bar +
                        QString::number(font.pointSizeF()) + bar + QString::number(font.weight()) +
                        bar + text;
    if (const QList<QStaticText>* known = m_laid.object(key))
        return *known;
    auto* laid = new QList<QStaticText>;
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    for (const QString& line : ElidedLabel::linesFor(text, font, width, lines)) {
        QStaticText shaped(line);
        shaped.setTextFormat(Qt::PlainText);
        shaped.setTextOption(option);
        shaped.setPerformanceHint(QStaticText::AggressiveCaching);
        shaped.prepare(QTransform(), font);
        laid->append(shaped);
    }
    m_laid.insert(key, laid);
    return *m_laid.object(key);
}

} // namespace velarin
