#pragma once
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace velarin {

// A fresh install for the real app (velarinMain): its own HOME and XDG directories and a
// velarin.conf pointing at a loopback service, given through VELARIN_CONFIG. Start the app
// again over the same directories to see what it kept.
class JourneyHome
{
public:
    JourneyHome(const QUrl& serviceRoot, const QString& deviceId, int requestTimeoutSeconds = 10);
    ~JourneyHome();
    JourneyHome(const JourneyHome&) = delete;
    JourneyHome& operator=(const JourneyHome&) = delete;

    QString path() const { return m_dir.path(); }
    QString configPath() const;
    // The keychain service of this install (unique per run, so runs never share a token).
    QString keychainService() const { return m_keychain; }

private:
    QTemporaryDir m_dir;
    QString m_keychain;
    QList<QPair<QByteArray, QByteArray>> m_saved; // the environment before
};

// A student at the running app. Controls are found by object name among the visible,
// enabled widgets of the app's windows (the modal dialog on top first) and worked either
// with the pointer or with the keyboard alone: Tab until the control has the focus, then
// Enter; typing goes to the focused field; Back is Esc. Every wait has a time-out; a
// failing step returns false/null and leaves a message in lastError().
class Student
{
public:
    enum class Input { Pointer, Keyboard };

    explicit Student(Input input) : m_input(input) {}
    Input input() const { return m_input; }

    // Waits until the app has no request to the service running (what shows is up to date).
    // find() and findPrefixed() settle first.
    bool settle(int timeoutMs = 20000);
    // The first showing control with that exact name, waiting for it to appear.
    QWidget* find(const QString& name, int timeoutMs = 20000);
    // The first showing control whose name starts with prefix, in creation (reading) order;
    // with `accept` only those it accepts.
    QWidget* findPrefixed(const QString& prefix, const std::function<bool(QWidget*)>& accept = {},
                          int timeoutMs = 20000);
    // All showing controls whose names start with prefix, now.
    static QList<QWidget*> showing(const QString& prefix);
    // Whether a control by that name shows now.
    static bool shows(const QString& name) { return !showing(name, true).isEmpty(); }

    bool press(const QString& name);
    bool press(QWidget* control);

    // Tiles of painted grids, by name ("courseTile_12"; see tiles.h).
    // The first showing tile whose name starts with prefix, in reading order, waiting for it;
    // with `accept` only those it accepts. Empty when none showed up.
    QString findTile(const QString& prefix, const std::function<bool(const QString&)>& accept = {},
                     int timeoutMs = 20000);
    // Waits for the tile by that exact name to show.
    bool findTileNamed(const QString& name, int timeoutMs = 20000);
    // Opens the tile, or presses its buy button: with the pointer, or by Tab to its grid, the
    // arrows to the tile, then Enter (open) or Ctrl+Enter (buy).
    bool pressTile(const QString& name);
    bool pressBuy(const QString& name);
    // Replaces the text of a field (a line edit, or a composite input holding one).
    bool type(const QString& name, const QString& text);
    bool type(QWidget* field, const QString& text);
    // Tab (whatever the input) until the control has the focus.
    bool focusByTab(QWidget* control);
    // One step back: the app bar's back arrow, or Esc.
    bool back();
    // Back until a control by that name shows (at most `steps` times).
    bool backTo(const QString& name, int steps = 12);

    // The snack bar text showing in the main window ("" when none).
    static QString notice();
    // Waits for a snack bar with exactly this text.
    bool waitNotice(const QString& text, int timeoutMs = 20000);
    static bool waitFor(const std::function<bool()>& cond, int timeoutMs = 20000);

    QString lastError() const { return m_error; }

private:
    static QList<QWidget*> showing(const QString& name, bool exact);
    bool pressOnce(const QPointer<QWidget>& control);
    bool workTile(const QString& name, bool buy);
    bool fail(const QString& message);

    Input m_input;
    QString m_error;
};

// The app's windows, topmost modal dialog first.
QList<QWidget*> journeyWindows();

// Steps through the catalogue that several journeys take. Each returns false on the first
// step that fails, with the student's explanation in lastError().
namespace JourneySteps {

// The id at the end of a tile's name ("courseTile_12" → 12); 0 for none.
int idOf(const QWidget* tile);
int idOf(const QString& tileName);
// Whether the tile of a painted grid shows its buy button.
bool hasBuyButton(const QString& tileName);
// Sign-up with its extra step, up to the home shell.
bool signUp(Student& student, const QString& email, const QString& password, const QString& name,
            const QString& phone);
// From the dashboard down to the levels of the first university of the first foreign
// country, in the first category.
bool walkToLevels(Student& student);
// The courses of the level at that place in the list.
bool openLevel(Student& student, int index);
// Types the code into the open purchase dialog, presses Ok and waits for the notice.
bool buyWith(Student& student, const QString& dialogName, const QString& code,
             const QString& notice);

} // namespace JourneySteps

} // namespace velarin
