#pragma once
#include <QMainWindow>

namespace velarin {

class AppContext;
class ConnectionBanner;
class Navigator;

// The main window titled "Velarin": the connection banner over the root navigator, whose
// first page makes the root choice. It also does the navigation of two sign-outs:
// the service's "Unauthenticated." (a fresh visitor home shell replaces the whole stack, only
// while a shell is showing) and the student's own logout (the login screen replaces it).
// Its size, position and maximised state are kept in the settings store when it closes and
// restored when it is made (on a screen that shows it; 1024×720 at first).
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static inline const QString kPlacementKey = QStringLiteral("window_placement");

    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    Navigator* navigator() const { return m_navigator; }
    ConnectionBanner* banner() const { return m_banner; }

    // Shows the window in front of the others, out of the task bar if it was minimised.
    void bringToFront();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void signedOut();
    void navigateToLogin();
    void restorePlacement();
    void savePlacement();

    AppContext& m_context;
    ConnectionBanner* m_banner;
    Navigator* m_navigator;
};

} // namespace velarin
