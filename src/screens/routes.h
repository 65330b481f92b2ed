#pragma once
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

#include "student/recent_lectures.h"

class QWidget;

namespace velarin {

struct CatalogueContext;
struct CatalogueEntry;
struct LectureContext;
class Navigator;
class Page;
struct StudyNote;

// Where the dashboard and the catalogue lead outside their own screens. Every target is one
// small function here, so screens never include each other's headers for a single push.
// Pages go on the context's root navigator, above the home shell, and are built with what
// they use from the same context.
namespace Routes {

// Pushes onto the root navigator; the page is deleted when there is none.
void push(const QPointer<Navigator>& navigator, Page* page);

// The sign-in screen as the only page; loginRequired greets with "You have to login first".
void openLogin(const CatalogueContext& context, bool loginRequired);
void openNews(const CatalogueContext& context);
void openQuiz(const CatalogueContext& context);
void openAbout(const CatalogueContext& context);
void openContactUs(const CatalogueContext& context);
// The how-to video on the desktop: the embedded web view with this address and title.
void openWebView(const CatalogueContext& context, const QUrl& url, const QString& title);
// The how-to video on the mobile builds, by its video code.
void openHowToRegister(const CatalogueContext& context, const QString& videoCode);
// The lectures of the opened subject: desktop and mobile screens, fed by the lecture-list
// request lecturesRequest (whose failure closes them). The mobile screen plays the lecture
// playLectureId (when not 0) as soon as its list holds it, from playFrom when given.
void openDesktopLectures(const LectureContext& context, const SubjectRef& subject,
                         quint64 lecturesRequest);
void openLectures(const LectureContext& context, const SubjectRef& subject, quint64 lecturesRequest,
                  int playLectureId = 0, std::optional<std::chrono::milliseconds> playFrom = {});
// Fetches a subject's lectures for a tap on asker (a subject tile's screen) and opens the
// platform's lecture screen titled by the subject, while the page holding asker is still on
// top.
void openSubjectLectures(const LectureContext& context, QWidget* asker, const SubjectRef& subject);
// The desktop lecture page of one lecture of subject, titled by the subject, at a moment when
// given (whole seconds), else where the student stopped; the lecture counts as watched from then
// on.
void openLecturePage(const LectureContext& context, const SubjectRef& subject,
                     const CatalogueEntry& lecture,
                     std::optional<std::chrono::milliseconds> at = {});
// Notes a lecture as opened (the continue-watching row).
void recordOpened(RecentLectures& recent, const SubjectRef& subject, const CatalogueEntry& lecture);
// A continue-watching entry tapped on asker: asks the service for its subject's lectures
// again (ownership is the service's to decide) and opens the lecture as the lecture grid
// does. A refusal shows its notice and drops the entry, as does a lecture no longer listed.
void openRecentLecture(const LectureContext& context, QWidget* asker, const RecentLecture& entry);
// The same for the lecture of a note tapped on asker, at the note's moment; a lecture no longer
// listed is said, the note stays.
void openNoteLecture(const LectureContext& context, QWidget* asker, const StudyNote& note);
// Every note of the student, found as the student types (the dashboard's "My notes").
void openNotesSearch(const LectureContext& context);

} // namespace Routes

} // namespace velarin
