#include "screens/routes.h"

#include <QPointer>
#include <QStringList>

#include "api/home_data_source.h"
#include "core/logging.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/translation.h"
#include "screens/about/about_screen.h"
#include "screens/about/contact_us_screen.h"
#include "screens/about/how_register_screen.h"
#include "screens/courses/desktop_lectures_screen.h"
#include "screens/courses/lectures_screen.h"
#include "screens/courses/video_addresses.h"
#include "screens/home/notes_search_screen.h"
#include "screens/newsfeed/news_screen.h"
#include "screens/quiz/quiz_screen.h"
#include "screens/screen_context.h"
#include "state/home_bloc.h"
#include "state/lecture_opening.h"
#include "student/study_note.h"
#include "student/watched_lectures.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/frame/web_view.h"

namespace velarin {

namespace Routes {

void push(const QPointer<Navigator>& navigator, Page* page)
{
    if (Navigator* nav = navigator.data())
        nav->push(page);
    else
        delete page;
}

void openLogin(const CatalogueContext& context, bool loginRequired)
{
    if (Navigator* nav = context.navigator.data())
        nav->replaceAll(context.loginPage(loginRequired));
}

void openNews(const CatalogueContext& context)
{
    push(context.navigator,
         new NewsScreen(context.bloc, context.config, context.pictures, context.numbers));
}

void openQuiz(const CatalogueContext& context)
{
    push(context.navigator, new QuizScreen(context.bloc, context.launcher));
}

void openAbout(const CatalogueContext& context)
{
    push(context.navigator, new AboutScreen(context.bloc));
}

void openContactUs(const CatalogueContext& context)
{
    push(context.navigator, new ContactUsScreen(context.bloc, context.launcher));
}

void openWebView(const CatalogueContext& context, const QUrl& url, const QString& title)
{
    velarin::openWebView(context.navigator.data(), WebView::hostFor(context.config),
                         url.toString(QUrl::FullyEncoded), title);
}

void openHowToRegister(const CatalogueContext& context, const QString& videoCode)
{
    push(context.navigator,
         new HowRegisterScreen(context.config, context.pictures, context.numbers, videoCode));
}

void openDesktopLectures(const LectureContext& context, const SubjectRef& subject,
                         quint64 lecturesRequest)
{
    push(context.navigator, new DesktopLecturesScreen(context, subject, lecturesRequest));
}

void openLectures(const LectureContext& context, const SubjectRef& subject, quint64 lecturesRequest,
                  int playLectureId, std::optional<std::chrono::milliseconds> playFrom)
{
    push(context.navigator,
         new LecturesScreen(context, subject, lecturesRequest, playLectureId, playFrom));
}

namespace {

// Whether a page holding asker is the navigator's top page (the home shell's tabs sit in a
// page that may itself sit in the root page).
std::function<bool()> stillOnTop(QWidget* asker)
{
    // The QPointer turns null if the asker is deleted while the flow runs; the loop then does not
    // start and the answer is false.
    return [from = QPointer<QWidget>(asker)] {
        for (QWidget* w = from.data(); w; w = w->parentWidget()) {
            if (const Page* page = qobject_cast<Page*>(w); page && page->isOnTop())
                return true;
        }
        return false;
    };
}

// A subject's lectures as the service just listed them: their count for the progress shown
// under the subject.
void learnLectures(WatchedLectures& watched, int subjectId, const QList<CatalogueEntry>& lectures)
{
    QList<int> ids;
    ids.reserve(lectures.size());
    for (const CatalogueEntry& lecture : lectures)
        ids << lecture.id;
    watched.learnLectures(subjectId, ids);
}

// A lecture to open again: its subject, its id, and the moment to open it at (none: where the
// student stopped).
struct LectureAgain
{
    SubjectRef subject;
    int lectureId = 0;
    std::optional<std::chrono::milliseconds> at = std::nullopt;
};

// Asks the service for the subject's lectures again (ownership is the service's to decide) and
// opens the lecture as the lecture screens do. gone runs when the lecture is no longer listed
// (which is said) and when the service refuses while asker is still there (the machine shows
// the service's notice).
QCoro::Task<> reopen(LectureContext context, QPointer<QWidget> asker, LectureAgain lecture,
                     std::function<void()> gone)
{
    LectureOpening::Asker hooks{
        .stillOnTop = stillOnTop(asker.data()),
        .open = [context, lecture, gone](const QList<CatalogueEntry>& lectures, quint64 request) {
            learnLectures(context.watched, lecture.subject.id, lectures);
            const auto found = std::find_if(
                lectures.cbegin(), lectures.cend(),
                [&lecture](const CatalogueEntry& entry) { return entry.id == lecture.lectureId; });
            if (found == lectures.cend()) {
                qCInfo(lcUi) << "lecture" << lecture.lectureId << "is no longer in its subject";
                gone();
                if (Navigator* nav = context.navigator.data())
                    SnackBar::show(nav, Velarin::tr("This lecture is no longer available"));
                return;
            }
            if (isDesktop(context.platform))
                openLecturePage(context, lecture.subject, *found, lecture.at);
            else
                openLectures(context, lecture.subject, request, lecture.lectureId, lecture.at);
        }};
    QCoro::Task<LectureOpening::Outcome> flow = LectureOpening::open(
        context.bloc, context.bloc.dataSource(), lecture.subject.id, std::move(hooks));
    const LectureOpening::Outcome outcome = co_await flow;
    if (outcome == LectureOpening::Outcome::Refused && asker)
        gone();
}

} // namespace

void openSubjectLectures(const LectureContext& context, QWidget* asker, const SubjectRef& subject)
{
    LectureOpening::Asker hooks{
        .stillOnTop = stillOnTop(asker),
        .open = [context, subject](const QList<CatalogueEntry>& lectures, quint64 request) {
            learnLectures(context.watched, subject.id, lectures);
            if (isDesktop(context.platform))
                openDesktopLectures(context, subject, request);
            else
                openLectures(context, subject, request);
        }};
    // Runs on by itself; the flow logs and reports every way it ends.
    QCoro::Task<LectureOpening::Outcome> flow =
        LectureOpening::open(context.bloc, context.bloc.dataSource(), subject.id, std::move(hooks));
    Q_UNUSED(flow);
}

void openLecturePage(const LectureContext& context, const SubjectRef& subject,
                     const CatalogueEntry& lecture, std::optional<std::chrono::milliseconds> at)
{
    recordOpened(context.recent, subject, lecture);
    context.watched.mark(subject.id, lecture.id);
    velarin::openWebView(
        context.navigator.data(), WebView::hostFor(context.config),
        VideoAddresses::desktopPage(context.config, lecture.videoCode, context.session.waterMark),
        subject.name,
        WebView::Lecture{
            .id = lecture.id,
            .positions = &context.positions,
            .start = at ? std::optional(std::chrono::duration_cast<std::chrono::seconds>(*at))
                        : std::nullopt,
            .notes = &context.notes,
            .subject = subject,
            .name = lecture.name,
            .numbers = &context.numbers});
}

void recordOpened(RecentLectures& recent, const SubjectRef& subject, const CatalogueEntry& lecture)
{
    recent.record({.lectureId = lecture.id,
                   .lectureName = lecture.name,
                   .videoCode = lecture.videoCode,
                   .subject = subject});
}

void openRecentLecture(const LectureContext& context, QWidget* asker, const RecentLecture& entry)
{
    // What the service refuses, or no longer lists, is not offered again. Runs on by itself;
    // the flow logs and reports every way it ends.
    QCoro::Task<> run =
        reopen(context, asker,
               {.subject = entry.subject, .lectureId = entry.lectureId, .at = std::nullopt},
               [&recent = context.recent, id = entry.lectureId] { recent.remove(id); });
    Q_UNUSED(run);
}

void openNoteLecture(const LectureContext& context, QWidget* asker, const StudyNote& note)
{
    QCoro::Task<> run =
        reopen(context, asker,
               {.subject = note.subject, .lectureId = note.lecture.id, .at = note.moment}, [] {});
    Q_UNUSED(run);
}

void openNotesSearch(const LectureContext& context)
{
    push(context.navigator, new NotesSearchScreen(context));
}

} // namespace Routes

} // namespace velarin
