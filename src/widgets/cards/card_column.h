#pragma once
#include <QList>
#include <QScrollArea>

class QVBoxLayout;

namespace velarin {

// A vertically scrolling column of cards with the page's padding, top-aligned: the body of
// the list pages (news, quizzes). setCards replaces what it shows.
class CardColumn : public QScrollArea
{
    Q_OBJECT
public:
    explicit CardColumn(QWidget* parent = nullptr);

    // Takes the cards; the previous ones are deleted.
    void setCards(const QList<QWidget*>& cards);
    int count() const;

private:
    QWidget* m_list;
    QVBoxLayout* m_column;
};

} // namespace velarin
