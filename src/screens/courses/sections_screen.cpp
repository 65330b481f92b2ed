/*
 * Builds a scrolling page with a slider, a heading and two tiles that lead into the catalogue.
 * Each tile posts its fetch to HomeBloc and then pushes the screen that shows the result. The
 * slides come from the home reply through render, and the texts are set in retranslate; both run
 * once at construction and again when the home reply or the language changes.
 */
#include "screens/courses/sections_screen.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/translation.h"
#include "screens/courses/countries_screen.h"
#include "screens/courses/section_tile.h"
#include "screens/courses/universities_screen.h"
#include "screens/home/slider_area.h"
#include "screens/routes.h"
#include "state/home_bloc.h"
#include "widgets/frame/app_bar.h"
#include "widgets/style/text_styles.h"

namespace velarin {

// m_context is initialised first because the slider reads its members; the parameter itself has
// been moved from by then.
SectionsScreen::SectionsScreen(CatalogueContext context, QWidget* parent)
    : Page(parent), m_context(std::move(context)),
      m_slider(new SliderArea(m_context.pictures, m_context.numbers, m_context.platform, 3000,
                              SliderArea::PictureSource::Cached, false, this)),
      m_heading(TextStyles::label({}, TextStyles::title())),
      m_global(new SectionTile(QStringLiteral(":/assets/Images/global_education.jpg"))),
      m_local(new SectionTile(QStringLiteral(":/assets/Images/libray.jpg")))
{
    setObjectName(QStringLiteral("sectionsScreen"));
    setAppBar(new AppBar)->showBackButton();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 0, 8, 8);
    column->setSpacing(8);
    column->addWidget(m_slider);
    m_heading->setContentsMargins(4, 4, 4, 0);
    column->addWidget(m_heading);
    m_global->setObjectName(QStringLiteral("globalTile"));
    m_local->setObjectName(QStringLiteral("localTile"));
    column->addWidget(m_global);
    column->addWidget(m_local);
    // Spare height gathers below the tiles instead of spreading between them.
    column->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the area, so that the tiles widen with the page;
    // otherwise it would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the tiles, and the area follows them
    scroll->setWidget(content);
    setBody(scroll);

    connect(m_global, &QAbstractButton::clicked, this, [this] {
        m_context.bloc.add(OnFetchCountries{});
        Routes::push(m_context.navigator, new CountriesScreen(m_context));
    });
    connect(m_local, &QAbstractButton::clicked, this, [this] {
        // The same id goes to the request and to the screen, so the universities fetched belong to
        // the country the screen was opened for.
        m_context.bloc.add(OnFetchUniversities{kLocalCountryId});
        Routes::push(m_context.navigator, new UniversitiesScreen(m_context, kLocalCountryId));
    });

    // The app bar, the heading and the tiles were made without text and get their first one here.
    retranslate();
    HomeBloc& bloc = m_context.bloc;
    connect(&bloc, &HomeBloc::homeChanged, this, &SectionsScreen::render);
    // homeChanged does not come again for a reply already in the state, so that one is drawn by
    // hand.
    render(bloc.state());
}

void SectionsScreen::render(const HomeState& state)
{
    m_slider->setSlides(state.homeResponse()->slider, true);
}

// A text added to this page belongs here; one set only in the constructor would keep the former
// language after a change.
void SectionsScreen::retranslate()
{
    appBar()->setTitle(Velarin::tr("Sections"));
    m_heading->setText(Velarin::tr("Courses"));
    m_global->setCaption(Velarin::tr("Global"));
    m_local->setCaption(Velarin::tr("Local"));
}

void SectionsScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace velarin
