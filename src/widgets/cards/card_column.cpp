#include "widgets/cards/card_column.h"

#include <QVBoxLayout>

namespace velarin {

CardColumn::CardColumn(QWidget* parent)
    : QScrollArea(parent), m_list(new QWidget), m_column(new QVBoxLayout(m_list))
{
    m_column->setContentsMargins(8, 8, 8, 8);
    m_column->setSpacing(8);
    m_column->addStretch();
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Tab goes to the cards, and the column follows them: no unnamed stop of its own.
    setFocusPolicy(Qt::NoFocus);
    setWidget(m_list);
}

void CardColumn::setCards(const QList<QWidget*>& cards)
{
    // The last item is the stretch; it must stay, as count() subtracts it.
    while (m_column->count() > 1) {
        QLayoutItem* item = m_column->takeAt(0);
        delete item->widget();
        delete item;
    }
    int row = 0;
    for (QWidget* card : cards)
        m_column->insertWidget(row++, card);
}

int CardColumn::count() const
{
    return m_column->count() - 1;
}

} // namespace velarin
