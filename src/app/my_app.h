#pragma once
#include <QMainWindow>

class AppContext;
class ConnectionBanner;
class Navigator;

// The main window titled "Velarin": the connection banner over the root navigator, whose
// first page makes the root choice. It also does the navigation of two sign-outs:
// the service's "Unauthenticated." (a fresh visitor home shell replaces the whole stack, only
// while a shell is showing) and the student's own logout (the login screen replaces it).
class MyApp : public QMainWindow
{
    Q_OBJECT
public:
    explicit MyApp(AppContext& context, QWidget* parent = nullptr);
    ~MyApp() override;

    Navigator* navigator() const { return m_navigator; }
    ConnectionBanner* banner() const { return m_banner; }

private:
    void signedOut();
    void navigateToLogin();

    AppContext& m_context;
    ConnectionBanner* m_banner;
    Navigator* m_navigator;
};
