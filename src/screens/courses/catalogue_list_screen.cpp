#include "screens/courses/catalogue_list_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "core/number_display.h"
#include "core/search_text.h"
#include "core/session.h"
#include "core/translation.h"
#include "state/home_bloc.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/filter_field.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/style/my_text.h"

CatalogueListScreen::CatalogueListScreen(ScreenContext context, const char* titleKey,
                                         const char* emptyKey, AlignedGrid::ColumnRule rule,
                                         const QString& objectName, const QString& tilePrefix,
                                         QWidget* parent)
    : Page(parent), m_context(std::move(context)), m_titleKey(titleKey), m_emptyKey(emptyKey),
      m_tilePrefix(tilePrefix), m_stack(new QStackedWidget), m_refresh(new RefreshArea),
      m_grid(new AlignedGrid(std::move(rule))), m_empty(MyText::label({}, MyText::title())),
      m_filter(new FilterField(this)), m_overlay(new Spinner)
{
    setObjectName(objectName);
    setAppBar(new AppBar)->showBackButton();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    column->addWidget(m_grid);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    column->addWidget(m_empty, 1);
    column->addStretch();
    m_refresh->setContent(content);
    connect(m_refresh, &RefreshArea::refreshRequested, this, [this] { refresh(); });

    // The filter above; the list and the spinner laid over it share one cell.
    auto* listPage = new QWidget;
    auto* cell = new QGridLayout(listPage);
    cell->setContentsMargins(0, 0, 0, 0);
    cell->setSpacing(0);
    auto* filterRow = new QVBoxLayout;
    filterRow->setContentsMargins(8, 8, 8, 4);
    filterRow->addWidget(m_filter);
    cell->addLayout(filterRow, 0, 0);
    cell->addWidget(m_refresh, 1, 0);
    cell->addWidget(m_overlay, 1, 0, Qt::AlignCenter);
    cell->setRowStretch(1, 1);
    connect(m_filter, &FilterField::filterChanged, this, &CatalogueListScreen::showTiles);
    m_overlay->setObjectName(QStringLiteral("videosSpinner"));
    m_overlay->hide();

    auto* loading = Spinner::centred();
    loading->setObjectName(QStringLiteral("loadingSpinner"));
    m_stack->addWidget(loading);
    m_stack->addWidget(listPage);
    setBody(m_stack);
    retranslate();
}

void CatalogueListScreen::start()
{
    HomeBloc& bloc = m_context.bloc;
    connect(&bloc, &HomeBloc::stateChanged, this, &CatalogueListScreen::render);
    render(bloc.state());
}

bool CatalogueListScreen::showsSpinner() const
{
    return m_stack->currentIndex() == 0;
}

void CatalogueListScreen::render(const HomeState& state)
{
    const bool loading = state.isLoading();
    m_stack->setCurrentIndex(loading ? 0 : 1);
    m_refresh->setRefreshEnabled(!loading);
    m_overlay->setVisible(overlayOn(state));
    if (loading)
        return;

    const CoursesList list = listOf(state);
    QList<const void*> inputs{list.get()};
    inputs << tileInputs(state);
    if (inputs == m_shown)
        return;
    m_shown = inputs;
    m_list = list;
    m_listState = state;
    showTiles();
}

void CatalogueListScreen::showTiles()
{
    QList<int> shown;
    if (m_list) {
        const QString query = m_filter->text();
        for (int i = 0; i < m_list->size(); ++i) {
            if (SearchText::matches(m_list->at(i).name, query))
                shown << i;
        }
    }
    const bool nothingAtAll = !m_list || m_list->isEmpty();
    m_filter->setVisible(!nothingAtAll || !m_filter->text().isEmpty());
    m_empty->setText(Velarin::tr(nothingAtAll ? m_emptyKey : "There is no data to show"));
    const bool empty = shown.isEmpty();
    m_empty->setVisible(empty);
    m_grid->setVisible(!empty);
    if (empty) {
        m_grid->clear();
        return;
    }
    m_grid->setTiles(int(shown.size()), [this, list = m_list, held = m_listState, shown](int k) {
        const CoursesModel& entry = list->at(shown.at(k));
        MyCard::Params params = tileFor(entry, held);
        params.placeholderUrl = m_context.config.placeholderImageUrl.toString();
        auto* card = new MyCard(m_context.pictures, m_context.session, std::move(params));
        card->setObjectName(m_tilePrefix + QLatin1Char('_') + QString::number(entry.id));
        if (card->buyButton())
            card->buyButton()->setObjectName(QStringLiteral("buyButton_%1").arg(entry.id));
        return card;
    });
}

void CatalogueListScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Buy labels carry translated words: build the tiles again.
        m_shown.clear();
        render(m_context.bloc.state());
    }
}

void CatalogueListScreen::retranslate()
{
    appBar()->setTitle(Velarin::tr(m_titleKey));
    m_empty->setText(Velarin::tr(m_emptyKey));
    m_filter->retranslate();
}

std::optional<QString> CatalogueListScreen::cataloguePicture(const CoursesModel& entry) const
{
    if (entry.img.isEmpty())
        return std::nullopt;
    return m_context.config.serviceRoot.toString() + entry.img;
}

MyCard::Params CatalogueListScreen::plainTile(const CoursesModel& entry,
                                              std::function<void()> onTap, bool compact) const
{
    MyCard::Params params;
    params.title = entry.name;
    params.imageUrl = cataloguePicture(entry);
    params.color = entry.color;
    params.onTap = std::move(onTap);
    params.compact = compact;
    return params;
}

QString priceLabel(double price)
{
    return display(price) + Velarin::tr("Point");
}
