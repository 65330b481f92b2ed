#pragma once
#include <QWidget>

class QVBoxLayout;

namespace velarin {

class AppBar;
class Navigator;

// Base class of every screen shown on the Navigator: the page background, an optional
// AppBar on top and one body widget under it. A back arrow on the bar goes back.
//
//   class CountriesScreen : public Page {
//       CountriesScreen() {
//           setAppBar(new AppBar(Velarin::tr("Countries")))->showBackButton();
//           setBody(m_refresh = new RefreshArea);
//       }
//   };
class Page : public QWidget
{
    Q_OBJECT
public:
    explicit Page(QWidget* parent = nullptr);

    AppBar* setAppBar(AppBar* bar);
    AppBar* appBar() const { return m_appBar; }
    void setBody(QWidget* body); // the previous body is deleted
    QWidget* body() const { return m_body; }

    // The navigator showing this page, if any.
    Navigator* navigator() const;
    // This page is the one its navigator shows on top.
    bool isOnTop() const;
    // The page that holds w (w itself when it is one), if any.
    static Page* holding(QWidget* w);

    // Called on Esc, Alt+Left and the bar's back arrow before the page is popped.
    // Return true when the page handled it itself (nothing is popped).
    virtual bool handleBack() { return false; }

private:
    QVBoxLayout* m_layout;
    AppBar* m_appBar = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace velarin
