#include "screens/routes.h"

#include <QPointer>
#include <QStringList>

#include "api/home_data_source.h"
#include "core/logging.h"
#include "core/platform.h"
#include "screens/about/about_screen.h"
#include "screens/about/contact_us_screen.h"
#include "screens/about/how_register_screen.h"
#include "screens/courses/lectures_screen.h"
#include "screens/courses/videos_windows_screen.h"
#include "screens/newsfeed/news_screen.h"
#include "screens/quiz/quiz_screen.h"
#include "screens/screen_context.h"
#include "state/home_bloc.h"
#include "state/lecture_opening.h"
#include "widgets/frame/navigator.h"
#include "widgets/frame/page.h"
#include "widgets/frame/web_view.h"

namespace Routes {

void push(const ScreenContext& context, Page* page)
{
    if (Navigator* nav = context.navigator.data())
        nav->push(page);
    else
        delete page;
}

void openLogin(const ScreenContext& context, bool loginRequired)
{
    if (Navigator* nav = context.navigator.data())
        nav->replaceAll(context.loginPage(loginRequired));
}

void openNews(const ScreenContext& context)
{
    push(context, new NewsScreen(context));
}

void openQuiz(const ScreenContext& context)
{
    push(context, new QuizScreen(context));
}

void openAbout(const ScreenContext& context)
{
    push(context, new AboutScreen(context));
}

void openContactUs(const ScreenContext& context)
{
    push(context, new ContactUsScreen(context));
}

void openWebView(const ScreenContext& context, const QUrl& url, const QString& title)
{
    ::openWebView(context.navigator.data(), WebView::hostFor(context.config),
                  url.toString(QUrl::FullyEncoded), title);
}

void openHowToRegister(const ScreenContext& context, const QString& videoCode)
{
    push(context, new HowRegisterScreen(context, videoCode));
}

void openVideosWindows(const ScreenContext& context, const QString& title)
{
    push(context, new VideosWindowsScreen(context, title));
}

void openLectures(const ScreenContext& context)
{
    push(context, new LecturesScreen(context));
}

void openSubjectLectures(const ScreenContext& context, QWidget* asker, int subjectId,
                         const QString& title)
{
    const QPointer<QWidget> from = asker;
    LectureOpening::Asker hooks{.stillOnTop =
                                    [from] {
                                        const Page* page = Page::holding(from.data());
                                        return page && page->isOnTop();
                                    },
                                .open =
                                    [context, title] {
                                        if (isDesktop(context.platform))
                                            openVideosWindows(context, title);
                                        else
                                            openLectures(context);
                                    }};
    // Runs on by itself; the flow logs and reports every way it ends.
    QCoro::Task<LectureOpening::Outcome> flow =
        LectureOpening::open(context.bloc, context.api, subjectId, std::move(hooks));
    Q_UNUSED(flow);
}

} // namespace Routes
