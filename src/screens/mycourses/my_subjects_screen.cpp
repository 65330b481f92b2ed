#include "screens/mycourses/my_subjects_screen.h"

#include <QPointer>

#include "api/home_data_source.h"
#include "app/app_bloc.h"
#include "core/logging.h"
#include "core/number_display.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/translation.h"
#include "models/main_api_model.h"
#include "screens/mycourses/own_purchase_tile.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/my_text.h"

MySubjectsScreen::MySubjectsScreen(QWidget* parent)
    : OwnPurchasesTab(QT_TRANSLATE_NOOP("Velarin", "Subjects"), QStringLiteral("mySubjectsScreen"),
                      parent)
{
    start();
}

int MySubjectsScreen::sizeOf(const HomeState& state) const
{
    return state.myMaterial() ? int(state.myMaterial()->size()) : 0;
}

QWidget* MySubjectsScreen::tile(const HomeState& state, int index)
{
    const MaterialModel subject = state.myMaterial()->at(index);
    auto* t = new OwnPurchaseTile(subject.material, subject.color);
    t->setObjectName(QStringLiteral("mySubjectTile_%1").arg(subject.materialId));
    t->addRow(QStringLiteral("book"), subject.material, MyText::display3());
    t->addRow(QStringLiteral("wallet"), display(double(subject.price)) + Velarin::tr("Point"),
              MyText::display3());
    connect(t, &QAbstractButton::clicked, t, [subject] { openSubject(subject); });
    return t;
}

void MySubjectsScreen::fetch()
{
    AppBloc::homeBloc().add(OnFetchMyMaterials{});
}

QCoro::Task<> MySubjectsScreen::openSubject(MaterialModel subject)
{
    QPointer<HomeBloc> bloc = &AppBloc::homeBloc();
    try {
        HomeDataSource source;
        const QJsonValue reply = co_await source.fetchVideos(subject.materialId);
        if (!bloc)
            co_return;
        bloc->add(OnFetchVideos{MainApiModel::fromReply(reply)});
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "lectures of subject" << subject.materialId
                        << "could not be read:" << e.what();
        co_return;
    }
    if (session().waterMark.isEmpty())
        bloc->add(OnFetchProfile{});
    // The position is not stored again when the pushed screen closes: the lectures screen
    // stores it itself, and a second write could land under the wrong lecture.
    if (isDesktop(currentPlatform()))
        Routes::openVideosWindows(subject.material);
    else
        Routes::openLectures();
}
