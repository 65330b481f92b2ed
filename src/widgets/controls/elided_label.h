#pragma once
#include <QLabel>

namespace velarin {

// A plain-text label that wraps to at most maxLines lines and cuts the last one with "…".
// maxLines 1 keeps it on one line. Still a QLabel, so its whole text is its accessible name;
// while it is cut, hovering shows the whole text (unless a tooltip of its own is set).
// Like a QLabel, the text reads in its own direction (that of its first letter outside an
// isolated name: an Arabic lecture name in English still reads right to left) and sits on
// the side the layout direction gives.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = {}, int maxLines = 1, QWidget* parent = nullptr);

    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }
    // The text as drawn for a width (lines joined with "\n"). For tests.
    QString shownText(int width) const;
    // Whether the text is cut at the label's present width.
    bool isElided() const;
    // The direction the text is laid out in, whatever the layout direction.
    Qt::LayoutDirection textDirection() const;
    // The lines a text is drawn in at a width, the last one elided: at most maxLines.
    static QStringList linesFor(const QString& text, const QFont& font, int width, int maxLines);

    bool hasHeightForWidth() const override { return m_maxLines > 1; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList layoutLines(int width) const;

    int m_maxLines;
};

} // namespace velarin
