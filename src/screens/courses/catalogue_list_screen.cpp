/*
 * Turns a list from the home state into a filterable grid of tiles, leaving to subclasses which
 * list it is and what each tile does. State changes reach makeTiles, which refills m_model; the
 * grid sees that model through the filter m_shownModel. Loading changes take a separate path,
 * showLoading, which swaps pages and leaves the tiles alone. Taps and buys come back as ids and
 * are resolved against m_list and m_listState, which makeTiles sets as a pair. A subclass must
 * call start() once it can answer the virtual calls.
 */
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
#include "widgets/cards/tile_model.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/filter_field.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/pull_to_refresh.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

// The two keys are kept as bare pointers and read again at each language change, so they must
// outlive the screen, as string literals do. The grid reads m_context, not the moved-from
// argument, which works because m_context is declared before m_grid.
CatalogueListScreen::CatalogueListScreen(CatalogueContext context, const char* titleKey,
                                         const char* emptyKey, TileGridView::ColumnRule rule,
                                         const QString& objectName, const QString& tilePrefix,
                                         QWidget* parent)
    : Page(parent), m_context(std::move(context)), m_titleKey(titleKey), m_emptyKey(emptyKey),
      m_stack(new QStackedWidget), m_model(new TileModel(this)), m_shownModel(new TileFilter(this)),
      m_grid(new TileGridView(m_context.pictures, std::move(rule))),
      m_empty(TextStyles::label({}, TextStyles::title())), m_filter(new FilterField(this)),
      m_overlay(new Spinner)
{
    setObjectName(objectName);
    setAppBar(new AppBar)->showBackButton();

    // The grid is given the filter, not the source, so its rows are filtered rows. That is why its
    // signals are handled by entry id and not by row number.
    m_shownModel->setSourceModel(m_model);
    m_grid->setModel(m_shownModel);
    m_grid->setObjectName(tilePrefix);
    m_grid->setAccessibleName(Velarin::tr(titleKey));
    connect(m_grid->pullToRefresh(), &PullToRefresh::refreshRequested, this, [this] { refresh(); });
    // The tile is made afresh for the tap, so its action comes from the stored list and state. An
    // id no longer in the list, or a tile without an action, does nothing.
    connect(m_grid, &TileGridView::tileOpened, this, [this](int id) {
        if (const auto tile = tileOf(id); tile && tile->onTap)
            tile->onTap();
    });
    connect(m_grid, &TileGridView::buyPressed, this, [this](int id) {
        if (const auto tile = tileOf(id); tile && tile->onBuy)
            tile->onBuy();
    });
    // The empty-list text lies over the grid, which keeps pull-to-refresh and F5 working.
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    // Lets presses and drags pass through the text to the grid beneath; otherwise an empty list
    // could not be pulled down.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_empty->setContentsMargins(8, 8, 8, 8);

    // The filter above; the list, its empty text and the spinner laid over it share one cell.
    auto* listPage = new QWidget;
    auto* cell = new QGridLayout(listPage);
    cell->setContentsMargins(0, 0, 0, 0);
    cell->setSpacing(0);
    cell->addLayout(m_filter->paddedRow(), 0, 0);
    auto* gridBox = new QVBoxLayout;
    gridBox->setContentsMargins(4, 4, 4, 4);
    gridBox->addWidget(m_grid);
    cell->addLayout(gridBox, 1, 0);
    cell->addWidget(m_empty, 1, 0);
    cell->addWidget(m_overlay, 1, 0, Qt::AlignCenter);
    // Only the list's row stretches, so the filter keeps its natural height.
    cell->setRowStretch(1, 1);
    connect(m_filter, &FilterField::filterChanged, this, [this] {
        // The query goes in first, because showEmptiness counts the rows that the filter leaves.
        m_shownModel->setQuery(m_filter->text());
        showEmptiness();
    });
    m_overlay->setObjectName(QStringLiteral("lecturesSpinner"));
    m_overlay->hide();
    // Raised within the shared cell so that neither the grid nor the empty text covers it.
    m_overlay->raise();

    auto* loading = Spinner::centred();
    loading->setObjectName(QStringLiteral("loadingSpinner"));
    // The order of these two calls fixes the page numbers: 0 is the spinner and 1 the list.
    // showsSpinner and showLoading depend on them.
    m_stack->addWidget(loading);
    m_stack->addWidget(listPage);
    setBody(m_stack);
    retranslate();
}

// Kept out of the base constructor because makeTiles and showLoading call virtual methods, and
// while the base is being built the subclass's versions cannot be reached. The signals are
// connected first, then both methods run once by hand to show the present state.
void CatalogueListScreen::start(HomeSlices tiles)
{
    HomeBloc& bloc = m_context.bloc;
    connect(&bloc, &HomeBloc::loadingChanged, this, &CatalogueListScreen::showLoading);
    bloc.connectSlices(tiles, this, &CatalogueListScreen::makeTiles);
    makeTiles(bloc.state());
    showLoading(bloc.state());
}

bool CatalogueListScreen::showsSpinner() const
{
    return m_stack->currentIndex() == 0;
}

PullToRefresh* CatalogueListScreen::pullToRefresh() const
{
    return m_grid->pullToRefresh();
}

void CatalogueListScreen::showLoading(const HomeState& state)
{
    const bool loading = state.isLoading();
    m_stack->setCurrentIndex(loading ? 0 : 1);
    // Pulling is switched off during loading, so a second refresh cannot be started that way while
    // one runs.
    m_grid->pullToRefresh()->setEnabled(!loading);
    m_overlay->setVisible(overlayOn(state));
}

// A null list counts as zero entries, and the row functions are then never needed. The list and
// its state are stored together, so tileOf later decides with the same data the grid shows.
void CatalogueListScreen::makeTiles(const HomeState& state)
{
    m_list = listOf(state);
    m_listState = state;
    // Each tile is made when first shown or read: a list of thousands opens as fast as a
    // short one. The captions are the entries' names.
    const int count = m_list ? int(m_list->size()) : 0;
    // Both functions capture their own list and state instead of reading the members, so a row
    // made late still belongs to the list this count was taken from.
    m_model->setEntries(
        count, [list = m_list](int row) { return list->at(row).name; },
        [this, list = m_list, state = m_listState](int row) {
            const CatalogueEntry& entry = list->at(row);
            return catalogueEntry(entry.id, tileFor(entry, state), m_context.session,
                                  m_context.config.placeholderImageUrl.toString());
        });
    showEmptiness();
}

std::optional<CatalogueTile> CatalogueListScreen::tileOf(int id)
{
    // A plain search from the front, run per tap or buy; if two entries share an id, the first one
    // answers.
    if (m_list)
        for (const CatalogueEntry& entry : *m_list)
            if (entry.id == id)
                return tileFor(entry, m_listState);
    return std::nullopt;
}

// Tells two cases apart: the source has no rows, or the filter hides them all. With 10 entries and
// a query that matches none, the general text shows; with 0 entries, the screen's own text does.
void CatalogueListScreen::showEmptiness()
{
    const bool nothingAtAll = m_model->rowCount() == 0;
    // The field hides only when there is nothing to filter and nothing typed. If a refresh empties
    // the list while a query stands, the field stays so that the student can still clear it.
    m_filter->setVisible(!nothingAtAll || !m_filter->text().isEmpty());
    m_empty->setText(Velarin::tr(nothingAtAll ? m_emptyKey : "There is no data to show"));
    m_empty->setVisible(m_shownModel->rowCount() == 0);
}

void CatalogueListScreen::changeEvent(QEvent* event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Runs before makeTiles, whose showEmptiness then replaces the empty text set here with
        // the one that fits the rows.
        retranslate();
        // Buy labels carry translated words: make the tiles again.
        makeTiles(m_context.bloc.state());
    }
}

void CatalogueListScreen::retranslate()
{
    appBar()->setTitle(Velarin::tr(m_titleKey));
    m_grid->setAccessibleName(Velarin::tr(m_titleKey));
    m_empty->setText(Velarin::tr(m_emptyKey));
    m_filter->retranslate();
}

std::optional<QString> CatalogueListScreen::cataloguePicture(const CatalogueEntry& entry) const
{
    if (entry.img.isEmpty())
        return std::nullopt;
    // The two parts are joined with no slash added, so one of them must bring it.
    return m_context.config.serviceRoot.toString() + entry.img;
}

// showBuy stays false and onBuy empty, so catalogueEntry gives the row no buy label.
CatalogueTile CatalogueListScreen::plainTile(const CatalogueEntry& entry,
                                             std::function<void()> onTap, bool compact) const
{
    CatalogueTile params;
    params.title = entry.name;
    params.imageUrl = cataloguePicture(entry);
    params.color = entry.color;
    params.onTap = std::move(onTap);
    params.compact = compact;
    return params;
}

TileModel::Entry catalogueEntry(int id, const CatalogueTile& tile, const Session& session,
                                const QString& placeholderUrl)
{
    // All three conditions must hold: a tile that asks for the button still gets an empty label
    // when the token is empty or the session is a demo.
    const bool buyShows = tile.showBuy && !session.token.isEmpty() && !session.isDemo;
    return {.id = id,
            .caption = tile.title,
            .picture = tile.imageUrl.value_or(placeholderUrl),
            .color = Theme::cardColor(tile.color),
            .buyLabel = buyShows ? tile.buyLabel : QString(),
            .compact = tile.compact};
}

QString priceLabel(const NumberDisplay& numbers, double price)
{
    // No space is put between the number and the word; any gap has to come from the translation.
    return numbers.number(price) + Velarin::tr("Point");
}

} // namespace velarin
