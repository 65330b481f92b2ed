#pragma once
#include <QString>
#include <QUrl>

class Navigator;
class Page;
class QWidget;

// Where the dashboard and the catalogue lead outside their own screens. Every target is one
// small function here, so screens never include each other's headers for a single push.
// Pages go on the root navigator (AppContext::navigatorKey), above the home shell.
namespace Routes {

Navigator* navigator();
// Pushes onto the root navigator; the page is deleted when there is none.
void push(Page* page);

// The sign-in screen as the only page; loginRequired greets with "You have to login first".
void openLogin(bool loginRequired);
void openNews();
void openQuiz();
void openAbout();
void openContactUs();
// The how-to video on the desktop: the embedded web view with this address and title.
void openWebView(const QUrl& url, const QString& title);
// The how-to video on the mobile builds, by its video code.
void openHowToRegister(const QString& videoCode);
// The lectures of the opened subject: desktop and mobile screens.
void openVideosWindows(const QString& title);
void openLectures();
// Fetches a subject's lectures for a tap on asker (a subject tile's screen) and opens the
// platform's lecture screen titled title, while the page holding asker is still on top.
void openSubjectLectures(QWidget* asker, int subjectId, const QString& title);

} // namespace Routes
