#pragma once
#include <QWebEngineView>

namespace velarin {

// The web view of the lecture page: Esc and Alt+Left inside the page ask the client to go
// back (the client's Back keys never see keys typed into this process's window), and the
// student closing the page's own window (when it could not be embedded) ends the page.
class LectureView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit LectureView(QWidget* parent = nullptr);

Q_SIGNALS:
    void backRequested();
    void closedByStudent();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace velarin
