#pragma once
#include <QString>

#include "widgets/frame/page.h"

class QLabel;
class QWidget;

namespace velarin {

class ActionButton;

// The picture a signed-in student sees while the first data loads. When that fails it says
// why and offers "Retry" (the root also asks again when the connection comes back), so the
// student is never left on the picture for good.
class SplashScreen : public Page
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // Just the picture.
    void showWaiting();
    // The picture with the reason and "Retry".
    void showFailure(const QString& text);
    bool isShowingFailure() const;

    ActionButton* retryButton() const { return m_retry; }
    QString failureText() const;

Q_SIGNALS:
    void retryRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_panel;
    QLabel* m_text;
    ActionButton* m_retry;
};

} // namespace velarin
