/*
 * Breaks text into lines itself, and uses that one line breaker for painting, for height and for
 * telling whether text is cut, so the three agree at a given width. The lines are worked out anew
 * on each call from the current text, font and width; nothing is cached, so nothing needs
 * invalidating.
 */
#include "widgets/controls/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

namespace velarin {

ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(parent), m_maxLines(qMax(1, maxLines))
{
    setTextFormat(Qt::PlainText);
    setText(text);
    // The width hint is ignored, so a long text can't widen its layout; the label takes the width
    // it gets and elides.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (m_maxLines > 1) {
        QSizePolicy sp = sizePolicy();
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
}

void ElidedLabel::setMaxLines(int lines)
{
    m_maxLines = qMax(1, lines);
    QSizePolicy sp = sizePolicy();
    sp.setHeightForWidth(m_maxLines > 1);
    setSizePolicy(sp);
    // The height for a width depends on the line limit, so the layout has to ask again; update()
    // redraws even if the size stays.
    updateGeometry();
    update();
}

QStringList ElidedLabel::layoutLines(int width) const
{
    return linesFor(text(), font(), width, m_maxLines);
}

QStringList ElidedLabel::linesFor(const QString& text, const QFont& font, int width, int maxLines)
{
    const QFontMetrics fm(font);
    // Line breaks and runs of spaces become single spaces, so breaks in the source text don't
    // start lines. The offsets below index this string, not `text`.
    const QString content = text.simplified();
    if (content.isEmpty() || width <= 0)
        return {};
    QTextLayout layout(content, font);
    QTextOption option;
    // Breaks between words where it can, and inside a word that is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(content.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text, not just what the layout put on it,
        // so elidedText() can tell whether anything is cut; text that fits comes back unchanged.
        // With maxLines 2 the first line is added at size 0, and the second, at size 1, takes the
        // rest. With maxLines 1 this happens at once.
        if (lines.size() == qMax(1, maxLines) - 1) {
            lines << fm.elidedText(content.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << content.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

bool ElidedLabel::isElided() const
{
    // Lines break at spaces or inside words: compared without spaces, only a cut differs.
    const auto bare = [](const QString& s) {
        QString out;
        for (const QChar c : s)
            if (!c.isSpace())
                out += c;
        return out;
    };
    const QString whole = bare(text());
    // Lines "one two" and "three" join to "onetwothree", equal to the whole; a last line "thr…"
    // differs. At zero width there are no lines, so a text that isn't blank counts as elided.
    return !whole.isEmpty() && bare(layoutLines(contentsRect().width()).join(QString())) != whole;
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (isElided())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Handled here even when nothing is shown; hideText() removes a tip left from before.
        return true;
    }
    return QLabel::event(event);
}

Qt::LayoutDirection ElidedLabel::textDirection() const
{
    return text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

QString ElidedLabel::shownText(int width) const
{
    return layoutLines(width).join(u'\n');
}

int ElidedLabel::heightForWidth(int width) const
{
    // At least one line, so an empty label keeps its height. Three lines at a spacing of 16 with
    // margins of 2 give 48 + 4 = 52.
    const int lines = qMax(
        1, int(layoutLines(width - contentsMargins().left() - contentsMargins().right()).size()));
    return lines * QFontMetrics(font()).lineSpacing() + contentsMargins().top() +
           contentsMargins().bottom();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return QSize(fm.horizontalAdvance(text().simplified()) + m.left() + m.right(),
                 fm.lineSpacing() + m.top() + m.bottom());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // Room for about three characters, so layouts can shrink the label far below its text.
    return QSize(QFontMetrics(font()).averageCharWidth() * 3 + m.left() + m.right(),
                 QFontMetrics(font()).lineSpacing() + m.top() + m.bottom());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The painter starts in the application's direction; draw in the text's own.
    p.setLayoutDirection(textDirection());
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QStringList lines = layoutLines(area.width());
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    const int total = int(lines.size()) * lineHeight;
    int y = area.top();
    // Two 16-pixel lines in a 60-pixel area start (60 - 32) / 2 = 14 down.
    if (alignment() & Qt::AlignVCenter)
        y += (area.height() - total) / 2;
    else if (alignment() & Qt::AlignBottom)
        y += area.height() - total;
    // The side comes from the widget's direction, not the painter's, which was set to the text's.
    // visualAlignment() marks the result absolute, so drawText() doesn't mirror it again: English
    // text in a right-to-left layout sits right but reads left to right.
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask);
    // Forced on each line, so a wrapped line of Arabic text holding only Latin words keeps the
    // direction of the whole.
    const int direction =
        textDirection() == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    for (const QString& line : lines) {
        p.drawText(QRect(area.left(), y, area.width(), lineHeight),
                   horizontal | Qt::AlignVCenter | direction, line);
        y += lineHeight;
    }
}

} // namespace velarin
