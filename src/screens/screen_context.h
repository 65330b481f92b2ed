#pragma once
#include <QPointer>
#include <functional>

#include "core/platform.h"

class Appearance;
class HomeBloc;
class ImageCache;
class LanguageHost;
class LecturePositions;
class Navigator;
class NumberDisplay;
class Page;
struct PurchaseCodes;
class QLocale;
class QWidget;
class Reachability;
class RecentLectures;
class StudyNotes;
class TextSize;
class UrlLauncher;
class WatchedLectures;
struct AppConfig;
struct Session;

// What the screens use, handed to each screen through its constructor: the state machine
// (which also makes the service calls of the flows that feed it), the root navigator, the
// configuration, the session (read only), the picture cache, the link opener, the network's state,
// the language, the digits numbers show in, the text size and the install's theme. Cheap to copy;
// a screen keeps a copy and hands it to the screens it opens. Built by the app shell (and by the
// test harnesses), which owns everything it refers to.
struct ScreenContext
{
    HomeBloc& bloc;
    const QPointer<Navigator>& navigator; // the main window's page stack, once it exists
    QPointer<QWidget>& homeShell;         // the home shell showing, if any
    const AppConfig& config;
    const Session& session;
    LecturePositions& positions;
    RecentLectures& recent;   // the student's last opened lectures
    WatchedLectures& watched; // the lectures the student watched, per subject
    StudyNotes& notes;        // the signed-in student's notes at moments of lectures
    PurchaseCodes& purchaseCodes;
    ImageCache& pictures;
    UrlLauncher& launcher;
    Reachability& reachability;
    const LanguageHost& languages;
    NumberDisplay& numbers; // every number shown, in the digits chosen (also the choice)
    TextSize& textSize;     // the text size chosen
    Appearance& appearance; // the theme chosen for this install
    // Switches the app to this locale: the session's language, the stored choice and the
    // translation tables (every screen rebuilds in the new language).
    std::function<void(const QLocale&)> chooseLanguage;
    // A new sign-in page; loginRequired greets with "You have to login first".
    std::function<Page*(bool loginRequired)> loginPage;
    Platform platform;
};
