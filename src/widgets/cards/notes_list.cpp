/*
 * Shows study notes in a searchable list and swaps in a message when there is nothing to list.
 * Data runs from StudyNotesModel through StudyNotesFilter to the view, where NoteDelegate paints
 * each row in a fixed height. The filter field sets the query, and render then decides from the
 * two row counts what is visible: the unfiltered count governs the field, the tools and the
 * wording, the filtered count the page. A language change goes through retranslate, which ends in
 * render as well.
 */
#include "widgets/cards/notes_list.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

#include "core/translation.h"
#include "student/study_note.h"
#include "student/study_notes_filter.h"
#include "widgets/cards/opening_list_view.h"
#include "widgets/controls/filter_field.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

// Page indexes of m_stack, so the widgets must be inserted at these positions.
enum Face { Rows, Empty };

// paint and sizeHint both measure with these values; a change in one method alone would cut the
// text or leave a hole.
constexpr int kPadding = 10;
constexpr int kGap = 4;
constexpr int kTextLines = 2;
constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kPopIsolate = 0x2069;

// The first lines of text as they wrap at width, the last one elided when more follows.
QString firstLines(const QString& text, const QFont& font, int width, int lines)
{
    // Line breaks and runs of spaces become single spaces, so a note with blank lines doesn't
    // waste the few lines there are. The offsets used below are positions in flat, not in text.
    QString flat = text.simplified();
    QTextLayout layout(flat, font);
    QStringList out;
    layout.beginLayout();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        // The text ran out before the allowed number of lines.
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (i == lines - 1)
            out << QFontMetrics(font).elidedText(flat.mid(line.textStart()), Qt::ElideRight, width);
        else
            out << flat.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out.join(QLatin1Char('\n'));
}

// A row: where the note was written on one line, its text below.
class NoteDelegate : public QStyledItemDelegate
{
public:
    NoteDelegate(bool showsSubject, QObject* parent)
        : QStyledItemDelegate(parent), m_showsSubject(showsSubject)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        panel.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // Draws only the style's row background, such as the selection; both texts are painted by
        // hand below.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QRect box = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
        const Qt::Alignment align =
            QStyle::visualAlignment(option.direction, Qt::AlignLeading | Qt::AlignTop);
        const QFont headFont = TextStyles::caption().font;
        const QFont textFont = TextStyles::detail().font;
        const QFontMetrics head(headFont);
        painter->save();
        painter->setLayoutDirection(option.direction);
        painter->setFont(headFont);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : Theme::color(ColorRole::BrandText));
        const QRect headRect(box.left(), box.top(), box.width(), head.height());
        // Eliding in the middle keeps the start of the place and the moment at its end readable.
        painter->drawText(headRect, int(align) | Qt::TextSingleLine,
                          head.elidedText(where(index), Qt::ElideMiddle, box.width()));
        painter->setFont(textFont);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : TextStyles::detail().color());
        // QRect::bottom() is top + height - 1. In a 75 px row with a 15 px head line, box spans 10
        // to 64 and headRect 10 to 24, so the text starts at 28 and has 64 - 24 - 4 = 36 px,
        // enough for two lines of 18.
        const QRect textRect(box.left(), headRect.bottom() + kGap, box.width(),
                             box.bottom() - headRect.bottom() - kGap);
        painter->drawText(textRect, int(align),
                          firstLines(index.data(StudyNotesModel::TextRole).toString(), textFont,
                                     box.width(), kTextLines));
        painter->restore();
    }

    // Ignores the index on purpose: a short note takes as much height as a long one, which
    // setUniformItemSizes relies on. With a 15 px head and 18 px line spacing the height is 20 +
    // 15 + 4 + 36 = 75.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        const int head = QFontMetrics(TextStyles::caption().font).height();
        const int text = QFontMetrics(TextStyles::detail().font).lineSpacing() * kTextLines;
        return {200, 2 * kPadding + head + kGap + text};
    }

private:
    // "Subject · Lecture · 12:34", the moment kept left to right beside Arabic.
    QString where(const QModelIndex& index) const
    {
        QStringList parts;
        if (m_showsSubject)
            parts << index.data(StudyNotesModel::SubjectNameRole).toString();
        // The isolates keep the digits and the colon of the moment from being reordered with
        // right-to-left names around them. Without the subject the line reads "Lecture · 12:34".
        parts << index.data(StudyNotesModel::LectureNameRole).toString()
              << QChar(kLeftToRightIsolate) +
                     index.data(StudyNotesModel::MomentTextRole).toString() + QChar(kPopIsolate);
        return parts.join(QStringLiteral(" · "));
    }

    const bool m_showsSubject;
};

} // namespace

NotesList::NotesList(StudyNotes& notes, const NumberDisplay& numbers, StudyNotesModel::Scope scope,
                     int id, QWidget* parent)
    : QWidget(parent), m_model(new StudyNotesModel(notes, numbers, scope, id, this)),
      m_filtered(new StudyNotesFilter(this)), m_filter(new FilterField(this)),
      m_tools(new QHBoxLayout), m_stack(new QStackedWidget),
      m_empty(TextStyles::label({}, TextStyles::title()))
{
    setObjectName(QStringLiteral("notesList"));
    m_filtered->setSourceModel(m_model);
    auto* view = new OpeningListView;
    connect(view, &OpeningListView::opened, this, [this](const QModelIndex& index) {
        // The index belongs to the filtered model, so its row isn't the source row. Reading the id
        // through the role avoids any mapping.
        Q_EMIT noteOpened(index.data(StudyNotesModel::IdRole).toInt());
    });
    m_view = view;
    m_view->setObjectName(QStringLiteral("notesView"));
    m_view->setModel(m_filtered);
    m_view->setItemDelegate(new NoteDelegate(scope == StudyNotesModel::Scope::All, m_view));
    m_view->setUniformItemSizes(true);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setFrameShape(QFrame::NoFrame);
    m_empty->setObjectName(QStringLiteral("notesEmptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(8, 8, 8, 8);
    m_stack->insertWidget(Rows, m_view);
    m_stack->insertWidget(Empty, m_empty);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(8, 8, 8, 4);
    top->addWidget(m_filter, 1);
    m_tools->setContentsMargins(0, 0, 0, 0);
    top->addLayout(m_tools);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(top);
    column->addWidget(m_stack, 1);

    // render is called here directly because a new query may leave the rows as they were and then
    // no row signal comes, while the field's own visibility depends on its text.
    connect(m_filter, &FilterField::filterChanged, this, [this](const QString& query) {
        m_filtered->setQuery(query);
        render();
    });
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_filtered, changed, this, &NotesList::render);
    connect(m_filtered, &QAbstractItemModel::modelReset, this, &NotesList::render);
    retranslate();
    render();
}

QAbstractItemModel* NotesList::shown() const
{
    return m_filtered;
}

bool NotesList::showsEmptyText() const
{
    // Reads the page render chose last, so it is as current as the last render.
    return m_stack->currentIndex() == Empty;
}

void NotesList::addTool(QWidget* tool)
{
    // The layout sits inside this widget's layout, so the tool becomes a child of the list. render
    // then gives it the right visibility at once.
    m_tools->addWidget(tool);
    render();
}

void NotesList::render()
{
    // Counts the notes before filtering, so a search without hits doesn't hide the field or the
    // tools. With 5 notes and no match, any is true, both stay and the text is "No notes found".
    const bool any = m_model->rowCount() > 0;
    // A field that still holds a query stays visible even after the last note is gone, so the
    // query can be seen and cleared.
    m_filter->setVisible(any || !m_filter->text().isEmpty());
    for (int i = 0; i < m_tools->count(); ++i) {
        // Layout items that aren't widgets, such as spacers, return null here.
        if (QWidget* tool = m_tools->itemAt(i)->widget())
            tool->setVisible(any);
    }
    m_empty->setText(any ? Velarin::tr("No notes found") : Velarin::tr("No notes yet"));
    m_stack->setCurrentIndex(m_filtered->rowCount() > 0 ? Rows : Empty);
}

void NotesList::retranslate()
{
    m_view->setAccessibleName(Velarin::tr("My notes"));
    m_filter->retranslate();
    // The empty text is set in render, so running it again is what translates that text.
    render();
}

void NotesList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace velarin
