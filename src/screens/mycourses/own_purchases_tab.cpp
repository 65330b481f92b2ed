/*
 * Builds the widgets of an own-purchases tab and keeps them in step with the home state. Changes
 * to the list or the account go through showList(), which makes the tiles and then picks the face;
 * loading changes and filter input only pick the face. Tiles pass from the source model through
 * the name filter to the grid. The subclass supplies the list, the tiles and the actions through
 * virtual methods, so none of them is called before start() runs at the end of its constructor.
 */
#include "screens/mycourses/own_purchases_tab.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/session.h"
#include "core/translation.h"
#include "state/home_bloc.h"
#include "widgets/cards/tile_delegate.h"
#include "widgets/cards/tile_grid_view.h"
#include "widgets/controls/filter_field.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/pull_to_refresh.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/style/colors.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

// The grid takes its pictures from m_context because the parameter has been moved from by then, so
// m_context has to stay declared before m_grid. The heading key is kept as a bare pointer and
// translated later; it must live as long as the tab, as a literal does.
OwnPurchasesTab::OwnPurchasesTab(CatalogueContext context, const char* headingKey,
                                 const QString& objectName, const QString& tilePrefix,
                                 QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_headingKey(headingKey),
      m_heading(TextStyles::label({}, TextStyles::body())), m_stack(new QStackedWidget),
      m_hint(TextStyles::label({}, TextStyles::title())), m_model(new TileModel(this)),
      m_shownModel(new TileFilter(this)),
      m_grid(new TileGridView(m_context.pictures, Theme::gridColumns)),
      m_filter(new FilterField(this)), m_refresh(new RefreshArea), m_overlay(new Spinner)
{
    setObjectName(objectName);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_hint->setObjectName(QStringLiteral("hintText"));
    m_hint->setAlignment(Qt::AlignCenter | Qt::AlignTop);
    m_hint->setWordWrap(true);
    m_hint->setContentsMargins(8, 8, 8, 8);
    m_refresh->setContent(m_hint);
    auto* spinner = new Spinner;
    spinner->setObjectName(QStringLiteral("loadingSpinner"));
    auto* spinnerBox = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_grid->tileDelegate()->setLook(TileDelegate::Look::Purchase);
    m_grid->setObjectName(tilePrefix);
    // The grid shows filtered rows, whose numbers can differ from the list's, so an opened tile
    // reports its id.
    m_shownModel->setSourceModel(m_model);
    m_grid->setModel(m_shownModel);
    connect(m_grid, &TileGridView::tileOpened, this, [this](int id) { open(id); });
    // Inserted in the order of Face, so that a page's index is its enum value; face() and
    // showFace() cast between the two.
    m_stack->insertWidget(int(Face::Hint), m_refresh);
    m_stack->insertWidget(int(Face::Loading), spinnerBox);
    m_stack->insertWidget(int(Face::Grid), m_grid);

    // The heading and the filter stay; the hint (pulled to refresh) or the grid (scrolled
    // and pulled on its own) fills the rest. The spinner over the tab shares the cell.
    auto* cell = new QGridLayout(this);
    cell->setContentsMargins(4, 8, 4, 0);
    cell->setVerticalSpacing(8);
    cell->addWidget(m_heading, 0, 0);
    cell->addWidget(m_filter, 1, 0);
    cell->addWidget(m_stack, 2, 0);
    cell->setRowStretch(2, 1);
    cell->addWidget(m_overlay, 0, 0, 3, 1, Qt::AlignCenter);
    m_overlay->setObjectName(QStringLiteral("overlaySpinner"));
    m_overlay->hide();
    connect(m_refresh, &RefreshArea::refreshRequested, this, [this] { fetch(); });
    connect(m_grid->pullToRefresh(), &PullToRefresh::refreshRequested, this, [this] { fetch(); });
    connect(m_filter, &FilterField::filterChanged, this, [this] {
        m_shownModel->setQuery(m_filter->text());
        showFace(m_context.bloc.state());
    });
    retranslate();
}

QColor OwnPurchasesTab::overlayColor(const QString& colorText)
{
    QColor color = Theme::cardColor(colorText);
    color.setAlphaF(0.6f);
    return darken(color);
}

void OwnPurchasesTab::start(HomeSlice list)
{
    HomeBloc& bloc = m_context.bloc;
    // Connected before the fetch, so that no change it sets off is missed.
    bloc.connectSlices(list | HomeSlice::Account, this, &OwnPurchasesTab::showList);
    connect(&bloc, &HomeBloc::loadingChanged, this, &OwnPurchasesTab::showFace);
    // Each tab selection makes the tab anew and fetches again.
    if (!m_context.session.token.isEmpty())
        fetch();
    showList(bloc.state());
}

OwnPurchasesTab::Face OwnPurchasesTab::face() const
{
    return Face(m_stack->currentIndex());
}

void OwnPurchasesTab::showList(const HomeState& state)
{
    makeTiles(state);
    showFace(state);
}

void OwnPurchasesTab::makeTiles(const HomeState& state)
{
    // Signed out, the list counts as empty even if the state still holds one, so no purchased
    // tiles stay on show.
    const int count = m_context.session.token.isEmpty() ? 0 : sizeOf(state);
    // The functions hold their own copy of the state: a tile is made when first shown, and by then
    // the bloc may have a list of another length.
    m_model->setEntries(
        count, [this, state](int row) { return nameOf(state, row); },
        [this, state](int row) { return entryOf(state, row); });
}

void OwnPurchasesTab::showFace(const HomeState& state)
{
    const bool signedOut = m_context.session.token.isEmpty();
    const QString query = m_filter->text();
    // The unfiltered size counts here: with 5 entries and a query that matches none, the field
    // stays. A typed query keeps it even over an empty list, so that the query can be cleared.
    m_filter->setVisible(!signedOut && (sizeOf(state) > 0 || !query.isEmpty()));
    Face face = Face::Grid;
    // Signed out wins over loading, and the row count is the filtered one. While a request runs,
    // the spinner replaces even a filled grid.
    if (signedOut || (m_shownModel->rowCount() == 0 && !state.isLoading()))
        face = Face::Hint;
    else if (state.isLoading())
        face = Face::Loading;
    m_hint->setText(signedOut ? Velarin::tr("You have to login first")
                              : Velarin::tr("There is no data to show"));
    m_stack->setCurrentIndex(int(face));
    m_grid->pullToRefresh()->setEnabled(face == Face::Grid);
    m_overlay->setVisible(overlayOn(state));
    m_overlay->raise();
}

void OwnPurchasesTab::remakeTiles()
{
    m_model->remake();
}

void OwnPurchasesTab::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Prices carry the translated "Point".
        showList(m_context.bloc.state());
    }
}

void OwnPurchasesTab::retranslate()
{
    m_heading->setText(Velarin::tr(m_headingKey));
    m_grid->setAccessibleName(Velarin::tr(m_headingKey));
    m_filter->retranslate();
}

} // namespace velarin
