#pragma once
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

#include "lecture_link/lecture_protocol.h"
#include "student/subject_ref.h"

class QWidget;

namespace velarin {

class LecturePositions;
class NumberDisplay;
class StudyNotes;
class Navigator;
class PlainDialog;
struct AppConfig;

namespace WebView {

// The lecture helper to start for a web page and the address roots it may open.
struct Host
{
    QString program;
    QList<QUrl> roots;
};

// velarin-lecture beside this executable (or the configuration's lectureHelper), allowed the
// configured service, video page, embed and media roots.
Host hostFor(const AppConfig& config);

// The lecture a page shows: it opens at `start` when given (a note's moment), else at the
// lecture's saved position, and keeps the position its helper reports, in `positions` (which
// outlives the navigator the page is on). Given the student's notes and the numbers' display
// (both outlive the page) and the subject, the page has the player's controls, keys and the
// lecture's notes beside it.
struct Lecture
{
    int id = -1;
    LecturePositions* positions = nullptr;
    std::optional<std::chrono::seconds> start = std::nullopt;
    StudyNotes* notes = nullptr;
    SubjectRef subject = {};
    QString name = {};
    const NumberDisplay* numbers = nullptr;
};

// The answer to a page's permission request, as the helper is sent it.
using Permission = LectureProtocol::Answer;

// Shows "WebView permission requested" over parent with "Deny" and "Allow";
// `answer` gets the button chosen, or None when the dialog is closed any other way.
PlainDialog* askPermission(QWidget* parent, const QString& permissionName,
                           std::function<void(Permission)> answer);

// The "Error" dialog of a failed preparation: "Code: …" and "Message: …" ("null" when there
// is no message), closed with "Continue".
PlainDialog* showError(QWidget* parent, const QString& code, const std::optional<QString>& message);

// Replaces what openWebView does (screen tests record the addresses instead of starting the
// helper); an empty opener restores the helper.
using Opener = std::function<void(const QString& url, const QString& title)>;
void setOpener(Opener opener);
// The same, also handed the lecture the page would show.
using LectureOpener = std::function<void(const QString& url, const QString& title,
                                         const std::optional<Lecture>& lecture)>;
void setLectureOpener(LectureOpener opener);

} // namespace WebView

// Pushes a LecturePage page showing `url` under an app bar titled `title`; the page runs
// in the lecture helper (velarin-lecture) and, given a lecture, resumes and keeps its
// position. Without a navigator nothing happens.
void openWebView(Navigator* navigator, const WebView::Host& host, const QString& url,
                 const QString& title, const std::optional<WebView::Lecture>& lecture = {});

} // namespace velarin
