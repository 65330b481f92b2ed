#include "screens/courses/subjects_screen.h"

#include <QPointer>
#include <algorithm>

#include "api/er.h"
#include "api/home_data_source.h"
#include "app/app_bloc.h"
#include "core/logging.h"
#include "core/platform.h"
#include "core/session.h"
#include "models/main_api_model.h"
#include "screens/courses/purchase_dialog.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/theme.h"

SubjectsScreen::SubjectsScreen(int courseId, int countryId, int levelId, int universityId,
                               QWidget* parent)
    : CatalogueListScreen(QT_TRANSLATE_NOOP("Velarin", "Subjects"),
                          QT_TRANSLATE_NOOP("Velarin", "There is no subjects to show"),
                          Theme::gridColumns, QStringLiteral("subjectsScreen"),
                          QStringLiteral("subjectTile"), parent),
      m_courseId(courseId), m_countryId(countryId), m_levelId(levelId), m_universityId(universityId)
{
    start();
}

bool SubjectsScreen::forSale(const HomeState& state, const CoursesModel& subject)
{
    const auto& courses = *state.myCourses();
    const auto& materials = *state.myMaterial();
    const bool courseOwned =
        std::any_of(courses.begin(), courses.end(),
                    [&](const CoursesModel& c) { return c.courseId == subject.courseId; });
    const bool subjectOwned =
        std::any_of(materials.begin(), materials.end(),
                    [&](const MaterialModel& m) { return m.materialId == subject.id; });
    return !courseOwned && !subjectOwned;
}

bool SubjectsScreen::mayOpen(const HomeState& state, const CoursesModel& subject)
{
    const Session& s = session();
    return s.isDemo || (!s.token.isEmpty() && !forSale(state, subject));
}

MyCard::Params SubjectsScreen::tileFor(const CoursesModel& entry, const HomeState& state)
{
    return {.title = entry.name,
            .imageUrl = cataloguePicture(entry),
            .color = entry.color,
            .onTap = [this, entry] { tap(entry); },
            .showBuy = forSale(state, entry),
            .buyLabel = priceLabel(entry.price),
            .onBuy = [this,
                      entry] { PurchaseDialog::open(this, PurchaseDialog::Kind::Subject, entry); }};
}

QList<const void*> SubjectsScreen::tileInputs(const HomeState& state) const
{
    return {state.myCourses().get(), state.myMaterial().get()};
}

void SubjectsScreen::tap(const CoursesModel& subject)
{
    const HomeState& state = currentState();
    // One lecture request at a time from this screen.
    if (state.isLoadingVideos())
        return;
    if (!mayOpen(state, subject)) {
        PurchaseDialog::open(this, PurchaseDialog::Kind::Subject, subject);
        return;
    }
    openSubject(subject);
}

QCoro::Task<> SubjectsScreen::openSubject(CoursesModel subject)
{
    QPointer<HomeBloc> bloc = &AppBloc::homeBloc();
    bloc->add(OnLoadingVideos{});
    bool fetched = false;
    try {
        HomeDataSource source;
        const QJsonValue reply = co_await source.fetchVideos(subject.id);
        if (bloc)
            bloc->add(OnFetchVideos{MainApiModel::fromReply(reply)});
        fetched = true;
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "lectures of subject" << subject.id << "could not be read:" << e.what();
    } catch (...) {
        qCWarning(lcUi) << "lectures of subject" << subject.id << "could not be read";
    }
    // The second toggle on every way out: a failed request must not leave the tiles
    // ignoring taps.
    if (!bloc)
        co_return;
    if (!fetched) {
        // A reply that is not an envelope at all (a page, a list, an empty redirect) still
        // tells the student something went wrong, as an error envelope would.
        MainApiModel unreadable;
        unreadable.status = QStringLiteral("error");
        unreadable.message = Er::error();
        bloc->add(OnFetchVideos{unreadable});
    }
    bloc->add(OnLoadingVideos{});
    if (!fetched)
        co_return;
    if (session().waterMark.isEmpty())
        bloc->add(OnFetchProfile{});
    if (isDesktop(currentPlatform()))
        Routes::openVideosWindows(subject.name);
    else
        Routes::openLectures();
}

void SubjectsScreen::refresh()
{
    HomeBloc& bloc = AppBloc::homeBloc();
    if (!session().token.isEmpty())
        bloc.add(OnFetchMyMaterials{});
    bloc.add(OnFetchMaterials{m_courseId, m_countryId, m_universityId, m_levelId, false});
}
