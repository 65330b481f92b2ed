/*
 * Shows the dashboard from the HomeBloc's state and turns taps, pull-to-refresh and a returning
 * connection into bloc events or new pages. The constructor builds the column, connects the bloc's
 * signals and then draws the current state by hand, because signals report later changes only. The
 * slider depends on whether a home record has come (homeReplied) and whether a home fetch may be
 * running (m_homeOnTheWay). Delivery of a home fetch raises that flag, and loadingChanged() lowers
 * it when no run is left. The same pair decides whether connectionBack() and openHowTo() ask for
 * the record again.
 */
#include "screens/home/main_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "api/reachability.h"
#include "core/app_config.h"
#include "core/logging.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/translation.h"
#include "screens/courses/sections_screen.h"
#include "screens/home/category_card.h"
#include "screens/home/continue_watching_row.h"
#include "screens/home/slider_area.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "student/study_notes.h"
#include "widgets/cards/aligned_grid.h"
#include "widgets/controls/buttons.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/frame/snack_bar.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

// A home reply has arrived once the record differs from the one of the first state.
bool homeReplied(const HomeModel& home)
{
    // Copied once, on the first call, and kept for later ones. A reply equal to the initial record
    // still counts as none.
    static const HomeModel initial = *HomeState::initial().homeResponse();
    return !(home == initial);
}

QUrl howToAddress(const QUrl& root, const QString& videoCode)
{
    // Plain joining, with no separator added: a root ending in "embed/" and the code "abc" give
    // "embed/abc?rel=0...", so the root has to bring its own final slash.
    return QUrl(root.toString() + videoCode +
                QStringLiteral(
                    "?rel=0&modestbranding=1&autohide=1&mute=1&showinfo=0&controls=1&autoplay=1"));
}

} // namespace

CategoryKind categoryKind(const QString& type)
{
    if (type == QLatin1String("contact"))
        return CategoryKind::Contact;
    if (type == QLatin1String("howto"))
        return CategoryKind::HowTo;
    if (type == QLatin1String("news"))
        return CategoryKind::News;
    if (type == QLatin1String("quiz"))
        return CategoryKind::Quiz;
    if (type == QLatin1String("about"))
        return CategoryKind::About;
    // Unknown and empty types land here, as does "News" with a capital, so such a card opens the
    // sections of its category.
    return CategoryKind::Catalogue;
}

// m_context is declared first in the class and so is initialised first; the widgets after it read
// the member, since the parameter has been moved from. Widgets made without a parent get one
// through the layouts they are added to.
MainScreen::MainScreen(CatalogueContext context, Reachability& reachability, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)),
      m_slider(new SliderArea(m_context.pictures, m_context.numbers, m_context.platform, 2000,
                              SliderArea::PictureSource::CachedOverNetwork, true, this)),
      m_notesSearch(Buttons::text(Velarin::tr("Search my notes"),
                                  TextStyles::emphasis().withRole(ColorRole::BrandText))),
      m_recent(new ContinueWatchingRow(m_context, this)),
      m_grid(new AlignedGrid(Theme::gridColumns)), m_refresh(new RefreshArea)
{
    setObjectName(QStringLiteral("mainScreen"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_slider);
    m_notesSearch->setObjectName(QStringLiteral("notesSearch"));
    auto* notesRow = new QHBoxLayout;
    notesRow->setContentsMargins(8, 8, 8, 0);
    notesRow->addWidget(m_notesSearch);
    notesRow->addStretch();
    column->addLayout(notesRow);
    column->addWidget(m_recent);
    m_grid->setObjectName(QStringLiteral("categoryGrid"));
    column->addWidget(m_grid);
    column->addStretch();
    m_refresh->setContent(content);
    connect(m_refresh, &RefreshArea::refreshRequested, this, &MainScreen::refresh);
    connect(m_notesSearch, &QAbstractButton::clicked, this,
            [this] { Routes::openNotesSearch(m_context); });
    StudyNotes& notes = m_context.notes;
    for (auto changed : {&StudyNotes::added, &StudyNotes::removed})
        connect(&notes, changed, this, &MainScreen::showNotesSearch);
    connect(&notes, &StudyNotes::reset, this, &MainScreen::showNotesSearch);
    showNotesSearch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_refresh);

    HomeBloc& bloc = m_context.bloc;
    if (bloc.state().categories()->isEmpty())
        bloc.add(OnFetchCategories{});
    // A run already under way may be the home fetch.
    m_homeOnTheWay = bloc.state().isLoading();
    // Watching the bloc's deliveries means the flag need not be set at each place that adds the
    // event. With a record already held, the slider keeps its pictures during the new fetch.
    connect(&bloc, &HomeBloc::eventDelivered, this, [this](const QString& name) {
        if (name != QLatin1String(OnFetchHome::kName))
            return;
        m_homeOnTheWay = true;
        showSlider(m_context.bloc.state());
    });
    connect(&reachability, &Reachability::onlineChanged, this, [this](bool online) {
        if (online)
            connectionBack();
    });
    connect(&bloc, &HomeBloc::loadingChanged, this, &MainScreen::loadingChanged);
    connect(&bloc, &HomeBloc::homeChanged, this, &MainScreen::showSlider);
    connect(&bloc, &HomeBloc::categoriesChanged, this, &MainScreen::showCategories);
    connect(&bloc, &HomeBloc::subscriptionMessageChanged, this, &MainScreen::listen);
    loadingChanged(bloc.state());
    showCategories(bloc.state());
    // The warning the state already holds shows once the dashboard is on screen.
    QMetaObject::invokeMethod(
        this, [this] { listen(m_context.bloc.state()); }, Qt::QueuedConnection);
}

// The loading state does not tell which run ended. With home and category fetches both out, the
// flag stays up until the last is done; a record that arrives earlier stops the spinner through
// homeReplied() instead.
void MainScreen::loadingChanged(const HomeState& state)
{
    // No run left: a home fetch among them has ended, with a record or without.
    if (!state.isLoading())
        m_homeOnTheWay = false;
    showSlider(state);
}

void MainScreen::showCategories(const HomeState& state)
{
    const CoursesList& categories = state.categories();
    m_grid->setTiles(int(categories->size()), [this, categories](int i) {
        const CatalogueEntry& category = categories->at(i);
        auto* card = new CategoryCard(m_context.pictures, m_context.config, category);
        card->setObjectName(QStringLiteral("categoryCard_%1").arg(category.id));
        // The card is the connection's context, so the connection ends when the card is deleted.
        QObject::connect(card, &QAbstractButton::clicked, card,
                         [this, category] { openCategory(category); });
        return card;
    });
}

// No record with a fetch out passes false and spins. No record with nothing out passes true, and
// the missing list collapses the area. A record passes true whatever is running.
void MainScreen::showSlider(const HomeState& state)
{
    const HomeModel& home = *state.homeResponse();
    // Past a fetch that brought no record the area collapses instead of spinning on.
    m_slider->setSlides(home.slider, homeReplied(home) || !m_homeOnTheWay);
}

void MainScreen::listen(const HomeState& state)
{
    const QString& message = state.checkSubscriptionMessage();
    if (message.isEmpty() || !m_warningAllowed)
        return;
    // Closed before the dialog opens, so another change of the message cannot stack a second one.
    // The Ok handler opens it again, and a later message can then show on the same dashboard.
    m_warningAllowed = false;
    // The Ok handler does not rely on the dashboard still existing: self turns null with it, while
    // the bloc, captured separately, is told to empty the message either way.
    QPointer<MainScreen> self = this;
    m_warning = AnimatedDialog::open(this, AnimatedDialog::Type::Warning, Velarin::tr("Warning"),
                                     message, {{Velarin::tr("Ok"), [self, &bloc = m_context.bloc] {
                                                    bloc.add(OnEmptySubscriptionMessage{});
                                                    if (self)
                                                        self->m_warningAllowed = true;
                                                }}});
    m_warning->setObjectName(QStringLiteral("subscriptionWarning"));
}

void MainScreen::refresh()
{
    HomeBloc& bloc = m_context.bloc;
    bloc.add(OnFetchHome{});
    bloc.add(OnFetchCategories{});
}

// Asks only for what is missing, so a network return with record and categories in place sends
// nothing. Categories also wait for an idle bloc, because isLoading() cannot tell whether their
// own fetch is among the runs.
void MainScreen::connectionBack()
{
    HomeBloc& bloc = m_context.bloc;
    const HomeState& state = bloc.state();
    if (!homeReplied(*state.homeResponse()) && !m_homeOnTheWay)
        bloc.add(OnFetchHome{});
    if (state.categories()->isEmpty() && !state.isLoading())
        bloc.add(OnFetchCategories{});
}

void MainScreen::openHowTo()
{
    HomeBloc& bloc = m_context.bloc;
    const HomeModel& home = *bloc.state().homeResponse();
    // info is optional and must be tested before it is read.
    if (!home.info || home.info->recordingVideo.isEmpty()) {
        // No video address yet (the home record has not come, or has none): say so, and ask
        // for the record again when it is missing, so a later tap can open it.
        qCInfo(lcUi) << "how-to video tapped without its address";
        SnackBar::show(this, Velarin::tr("The video is not available now, please try again."));
        // A record that came without a video is not asked for again; only a missing one is, and
        // not while a fetch may be out.
        if (!homeReplied(home) && !m_homeOnTheWay)
            bloc.add(OnFetchHome{});
        return;
    }
    const QString& code = home.info->recordingVideo;
    if (isDesktop(m_context.platform))
        Routes::openWebView(m_context, howToAddress(m_context.config.youtubeEmbedRoot, code),
                            Velarin::tr("How To Register?"));
    else
        Routes::openHowToRegister(m_context, code);
}

void MainScreen::showNotesSearch()
{
    m_notesSearch->setVisible(!m_context.notes.all().isEmpty());
}

void MainScreen::openCategory(const CatalogueEntry& category)
{
    HomeBloc& bloc = m_context.bloc;
    switch (categoryKind(category.type)) {
    case CategoryKind::Contact:
        Routes::openContactUs(m_context);
        return;
    case CategoryKind::HowTo:
        openHowTo();
        return;
    case CategoryKind::News:
        bloc.add(OnFetchNewsFeed{});
        Routes::openNews(m_context);
        return;
    case CategoryKind::Quiz:
        bloc.add(OnFetchQuiz{});
        Routes::openQuiz(m_context);
        return;
    case CategoryKind::About:
        Routes::openAbout(m_context);
        return;
    case CategoryKind::Catalogue:
        // The choice goes to the bloc before SectionsScreen is made, just as the news and quiz
        // events go out before their pages open.
        bloc.add(OnChooseCategory{category.id});
        Routes::push(m_context.navigator, new SectionsScreen(m_context));
        return;
    }
}

void MainScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Category names are translated when the cards are made.
        showCategories(m_context.bloc.state());
        m_notesSearch->setText(Velarin::tr("Search my notes"));
    }
}

} // namespace velarin
