#include "screens/routes.h"

#include <QPointer>
#include <QStringList>

#include "api/home_data_source.h"
#include "app/app_bloc.h"
#include "app/app_context.h"
#include "core/logging.h"
#include "core/platform.h"
#include "screens/about/about_screen.h"
#include "screens/about/contact_us_screen.h"
#include "screens/about/how_register_screen.h"
#include "screens/courses/lectures_screen.h"
#include "screens/courses/videos_windows_screen.h"
#include "screens/newsfeed/news_screen.h"
#include "screens/opening/login_screen.h"
#include "screens/quiz/quiz_screen.h"
#include "state/lecture_opening.h"
#include "widgets/navigator.h"
#include "widgets/page.h"
#include "widgets/web_view.h"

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
    if (Navigator* nav = navigator())
        nav->replaceAll(new LoginScreen(loginRequired));
}

void openNews()
{
    push(new NewsScreen);
}

void openQuiz()
{
    push(new QuizScreen);
}

void openAbout()
{
    push(new AboutScreen);
}

void openContactUs()
{
    push(new ContactUsScreen);
}

void openWebView(const QUrl& url, const QString& title)
{
    ::openWebView(url.toString(QUrl::FullyEncoded), title);
}

void openHowToRegister(const QString& videoCode)
{
    push(new HowRegisterScreen(videoCode));
}

void openVideosWindows(const QString& title)
{
    push(new VideosWindowsScreen(title));
}

void openLectures()
{
    push(new LecturesScreen);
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

} // namespace Routes
