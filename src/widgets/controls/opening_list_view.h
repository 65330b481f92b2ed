#pragma once
#include <QListView>

// A list whose rows open as a student expects on every platform: a click (a tap), or Enter
// or Return on the current row. A double click opens once.
class OpeningListView : public QListView
{
    Q_OBJECT
public:
    explicit OpeningListView(QWidget* parent = nullptr);

Q_SIGNALS:
    void opened(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
