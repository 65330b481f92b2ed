#pragma once
#include <QListView>

namespace velarin {

// A list whose rows open with one click, Enter or Return (opened), whatever the style makes of
// `activated` (a double click under Fusion). A double click opens its row once.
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

} // namespace velarin
