/*
 * Answers which of two parts of a text is drawn further left by laying the text out off screen
 * with QTextLayout and comparing where the glyphs land. The label overload takes text, direction
 * and font from the label and hands them to the text overload, which does the measuring. A part
 * that is missing or draws nothing gives false and a warning, so a false alone does not prove the
 * opposite order.
 */
#include "text_order.h"

#include <QGlyphRun>
#include <QLabel>
#include <QTextLayout>
#include <QtDebug>
#include <optional>

#include "widgets/controls/elided_label.h"

namespace velarin {

namespace TextOrder {

Qt::LayoutDirection directionOf(const QLabel* label)
{
    if (auto* elided = qobject_cast<const ElidedLabel*>(label))
        return elided->textDirection();
    return label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

bool drawnLeftOf(const QString& text, const QString& left, const QString& right,
                 Qt::LayoutDirection direction, const QFont& font)
{
    const qsizetype l = text.indexOf(left);
    const qsizetype r = text.indexOf(right);
    // An empty part would be found at index 0, so it is refused here along with a missing one.
    if (l < 0 || r < 0 || left.isEmpty() || right.isEmpty()) {
        qWarning() << "TextOrder: parts not found in" << text << left << right;
        return false;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep a test's text on one line; characters wrapped past it would have no
    // glyphs in this line.
    line.setLineWidth(100000);
    layout.endLayout();
    // A character's middle: the centre of the glyphs drawn for it (caret positions are
    // ambiguous where the direction changes).
    const auto middle = [&line](qsizetype i) -> std::optional<qreal> {
        QRectF box;
        for (const QGlyphRun& run : line.glyphRuns(int(i), 1))
            box |= run.boundingRect();
        return box.isEmpty() ? std::nullopt : std::optional<qreal>(box.center().x());
    };
    std::optional<qreal> leftMost;
    // Keeps the largest middle of the left part, and the next loop the smallest of the right part.
    // Middles 5, 12, 20 against 30, 26 compare 20 < 26, so no character of one part may lie among
    // the other's.
    for (qsizetype i = l; i < l + left.size(); ++i)
        if (const auto x = middle(i))
            leftMost = qMax(leftMost.value_or(*x), *x);
    std::optional<qreal> rightLeast;
    for (qsizetype i = r; i < r + right.size(); ++i)
        if (const auto x = middle(i))
            rightLeast = qMin(rightLeast.value_or(*x), *x);
    if (!leftMost || !rightLeast) {
        qWarning() << "TextOrder: nothing drawn for" << left << right;
        return false;
    }
    return *leftMost < *rightLeast;
}

bool drawnLeftOf(const QLabel* label, const QString& left, const QString& right)
{
    return drawnLeftOf(label->text(), left, right, directionOf(label), label->font());
}

} // namespace TextOrder

} // namespace velarin
