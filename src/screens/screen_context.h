#pragma once
#include <QPointer>
#include <functional>

#include "core/platform.h"

class QLocale;
class QWidget;

namespace velarin {

class Appearance;
class HomeBloc;
class ImageCache;
class LanguageHost;
class LecturePositions;
class Navigator;
class NumberDisplay;
class Page;
struct PurchaseCodes;
class Reachability;
class RecentLectures;
class StudyNotes;
class TextSize;
class UrlLauncher;
class WatchedLectures;
struct AppConfig;
struct Session;

// What the screens use, handed to each through its constructor, in three widening rings: a
// screen family gets the ring it and the screens it opens use, and a screen that opens nothing
// gets only its few collaborators as constructor parameters. Cheap to copy (references); built
// by the app shell (and by the test harnesses), which owns everything they refer to. A wider
// ring is also the narrower one, so it can be handed to whatever takes that.

// The lecture screens and the routes into them: the state machine (which also makes the
// service calls of the lecture opening), the root navigator, the configuration, the session
// (read only), the picture cache, the student's own lecture data and notes, the digits numbers
// show in, and the platform (whose lecture screen opens).
struct LectureContext
{
    HomeBloc& bloc;
    const QPointer<Navigator>& navigator; // the main window's page stack, once it exists
    const AppConfig& config;
    const Session& session;
    ImageCache& pictures;
    LecturePositions& positions;
    RecentLectures& recent;   // the student's last opened lectures
    WatchedLectures& watched; // the lectures the student watched, per subject
    StudyNotes& notes;        // the signed-in student's notes at moments of lectures
    NumberDisplay& numbers;   // every number shown, in the digits chosen (also the choice)
    Platform platform;
};

// The catalogue, the student's own lists and the dashboard's routes: the lecture ring, and the
// purchase dialog's link opener and typed codes, and the sign-in page for a visitor.
struct CatalogueContext : LectureContext
{
    UrlLauncher& launcher;
    PurchaseCodes& purchaseCodes;
    // A new sign-in page; loginRequired greets with "You have to login first".
    std::function<Page*(bool loginRequired)> loginPage;
};

// The home shell and the sign-in screen, which build all the others: the catalogue ring, and
// the shell's own place, the network's state (the dashboard), and the language, the text size
// and the install's theme (the profile).
struct ScreenContext : CatalogueContext
{
    QPointer<QWidget>& homeShell; // the home shell showing, if any
    Reachability& reachability;
    const LanguageHost& languages;
    TextSize& textSize;     // the text size chosen
    Appearance& appearance; // the theme chosen for this install
    // Switches the app to this locale: the session's language, the stored choice and the
    // translation tables (every screen rebuilds in the new language).
    std::function<void(const QLocale&)> chooseLanguage;
};

} // namespace velarin
