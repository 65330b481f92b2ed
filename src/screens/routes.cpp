#include "screens/routes.h"

#include <QPointer>
#include <QStringList>

#include "api/home_data_source.h"
#include "app/app_bloc.h"
#include "app/app_context.h"
#include "core/logging.h"
#include "core/platform.h"
#include "state/lecture_opening.h"
#include "widgets/navigator.h"
#include "widgets/page.h"
#include "widgets/web_view.h"

// Targets written elsewhere join as their headers arrive.
#if __has_include("screens/opening/login_screen.h")
#include "screens/opening/login_screen.h"
#define VELARIN_HAS_LOGIN 1
#endif
#if __has_include("screens/newsfeed/news_screen.h")
#include "screens/newsfeed/news_screen.h"
#define VELARIN_HAS_NEWS 1
#endif
#if __has_include("screens/quiz/quiz_screen.h")
#include "screens/quiz/quiz_screen.h"
#define VELARIN_HAS_QUIZ 1
#endif
#if __has_include("screens/about/about_screen.h")
#include "screens/about/about_screen.h"
#define VELARIN_HAS_ABOUT 1
#endif
#if __has_include("screens/about/contact_us_screen.h")
#include "screens/about/contact_us_screen.h"
#define VELARIN_HAS_CONTACT 1
#endif
#if __has_include("screens/about/how_register_screen.h")
#include "screens/about/how_register_screen.h"
#define VELARIN_HAS_HOWTO 1
#endif
#if __has_include("screens/courses/videos_windows_screen.h")
#include "screens/courses/videos_windows_screen.h"
#define VELARIN_HAS_VIDEOS_WINDOWS 1
#endif
#if __has_include("screens/courses/lectures_screen.h")
#include "screens/courses/lectures_screen.h"
#define VELARIN_HAS_LECTURES 1
#endif

namespace {

[[maybe_unused]] void pending(const char* target)
{
    qCWarning(lcUi) << "not in this build yet:" << target;
}

} // namespace

namespace Routes {

Navigator* navigator()
{
    auto* context = AppContext::current();
    return context ? context->navigatorKey.data() : nullptr;
}

void push(Page* page)
{
    if (Navigator* nav = navigator())
        nav->push(page);
    else
        delete page;
}

void openLogin(bool loginRequired)
{
#ifdef VELARIN_HAS_LOGIN
    if (Navigator* nav = navigator())
        nav->replaceAll(new LoginScreen(loginRequired));
#else
    Q_UNUSED(loginRequired);
    pending("LoginScreen");
#endif
}

void openNews()
{
#ifdef VELARIN_HAS_NEWS
    push(new NewsScreen);
#else
    pending("NewsScreen");
#endif
}

void openQuiz()
{
#ifdef VELARIN_HAS_QUIZ
    push(new QuizScreen);
#else
    pending("QuizScreen");
#endif
}

void openAbout()
{
#ifdef VELARIN_HAS_ABOUT
    push(new AboutScreen);
#else
    pending("AboutScreen");
#endif
}

void openContactUs()
{
#ifdef VELARIN_HAS_CONTACT
    push(new ContactUsScreen);
#else
    pending("ContactUsScreen");
#endif
}

void openWebView(const QUrl& url, const QString& title)
{
    ::openWebView(url.toString(QUrl::FullyEncoded), title);
}

void openHowToRegister(const QString& videoCode)
{
#ifdef VELARIN_HAS_HOWTO
    push(new HowRegisterScreen(videoCode));
#else
    Q_UNUSED(videoCode);
    pending("HowRegisterScreen");
#endif
}

void openVideosWindows(const QString& title)
{
#ifdef VELARIN_HAS_VIDEOS_WINDOWS
    push(new VideosWindowsScreen(title));
#else
    Q_UNUSED(title);
    pending("VideosWindowsScreen");
#endif
}

void openLectures()
{
#ifdef VELARIN_HAS_LECTURES
    push(new LecturesScreen);
#else
    pending("LecturesScreen");
#endif
}

void openSubjectLectures(QWidget* asker, int subjectId, const QString& title)
{
    const QPointer<QWidget> from = asker;
    LectureOpening::Asker hooks{.stillOnTop =
                                    [from] {
                                        const Page* page = Page::holding(from.data());
                                        return page && page->isOnTop();
                                    },
                                .open =
                                    [title] {
                                        if (isDesktop(currentPlatform()))
                                            openVideosWindows(title);
                                        else
                                            openLectures();
                                    }};
    // Runs on by itself; the flow logs and reports every way it ends.
    QCoro::Task<LectureOpening::Outcome> flow =
        LectureOpening::open(AppBloc::homeBloc(), HomeDataSource(), subjectId, std::move(hooks));
    Q_UNUSED(flow);
}

QStringList pendingTargets()
{
    QStringList missing;
#ifndef VELARIN_HAS_LOGIN
    missing << QStringLiteral("LoginScreen");
#endif
#ifndef VELARIN_HAS_NEWS
    missing << QStringLiteral("NewsScreen");
#endif
#ifndef VELARIN_HAS_QUIZ
    missing << QStringLiteral("QuizScreen");
#endif
#ifndef VELARIN_HAS_ABOUT
    missing << QStringLiteral("AboutScreen");
#endif
#ifndef VELARIN_HAS_CONTACT
    missing << QStringLiteral("ContactUsScreen");
#endif
#ifndef VELARIN_HAS_HOWTO
    missing << QStringLiteral("HowRegisterScreen");
#endif
#ifndef VELARIN_HAS_VIDEOS_WINDOWS
    missing << QStringLiteral("VideosWindowsScreen");
#endif
#ifndef VELARIN_HAS_LECTURES
    missing << QStringLiteral("LecturesScreen");
#endif
    return missing;
}

} // namespace Routes
