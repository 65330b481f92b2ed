#include "screens/mycourses/my_subjects_screen.h"

#include "core/number_display.h"
#include "core/translation.h"
#include "core/watched_lectures.h"
#include "screens/mycourses/own_purchase_tile.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/style/my_text.h"

MySubjectsScreen::MySubjectsScreen(ScreenContext context, QWidget* parent)
    : OwnPurchasesTab(std::move(context), QT_TRANSLATE_NOOP("Velarin", "Subjects"),
                      QStringLiteral("mySubjectsScreen"), parent)
{
    start();
}

int MySubjectsScreen::sizeOf(const HomeState& state) const
{
    return state.myMaterial() ? int(state.myMaterial()->size()) : 0;
}

QString MySubjectsScreen::nameOf(const HomeState& state, int index) const
{
    return state.myMaterial()->at(index).material;
}

QWidget* MySubjectsScreen::tile(const HomeState& state, int index)
{
    const MaterialModel subject = state.myMaterial()->at(index);
    auto* t = new OwnPurchaseTile(subject.material, subject.color);
    t->setObjectName(QStringLiteral("mySubjectTile_%1").arg(subject.materialId));
    t->addRow(QStringLiteral("book"), subject.material, MyText::display3());
    t->addRow(QStringLiteral("wallet"), display(double(subject.price)) + Velarin::tr("Point"),
              MyText::display3());
    // The count follows the lectures watched meanwhile, without fetching the subjects again.
    const WatchedLectures& watched = m_context.watched;
    const auto progress = [t, &watched, id = subject.materialId] {
        t->setProgress(watched.watchedCount(id), watched.lectureCount(id));
    };
    progress();
    connect(&watched, &WatchedLectures::changed, t, progress);
    // Ignored while an opening runs (the flow turns it away).
    connect(t, &QAbstractButton::clicked, this, [this, subject] {
        Routes::openSubjectLectures(m_context, this,
                                    {.id = subject.materialId, .name = subject.material});
    });
    return t;
}

void MySubjectsScreen::fetch()
{
    m_context.bloc.add(OnFetchMyMaterials{});
}
