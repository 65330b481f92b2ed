#include "screens/mycourses/own_purchases_tab.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/search_text.h"
#include "core/session.h"
#include "core/translation.h"
#include "state/home_bloc.h"
#include "widgets/cards/aligned_grid.h"
#include "widgets/controls/filter_field.h"
#include "widgets/controls/spinner.h"
#include "widgets/frame/refresh_area.h"
#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

OwnPurchasesTab::OwnPurchasesTab(ScreenContext context, const char* headingKey,
                                 const QString& objectName, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_headingKey(headingKey),
      m_heading(MyText::label({}, MyText::display1())), m_stack(new QStackedWidget),
      m_hint(MyText::label({}, MyText::title())), m_grid(new AlignedGrid(Theme::gridColumns)),
      m_filter(new FilterField(this)), m_refresh(new RefreshArea), m_overlay(new Spinner)
{
    setObjectName(objectName);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_hint->setObjectName(QStringLiteral("hintText"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    auto* spinner = new Spinner;
    spinner->setObjectName(QStringLiteral("loadingSpinner"));
    auto* spinnerBox = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_stack->insertWidget(int(Face::Hint), m_hint);
    m_stack->insertWidget(int(Face::Loading), spinnerBox);
    m_stack->insertWidget(int(Face::Grid), m_grid);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(8);
    column->addWidget(m_heading);
    column->addWidget(m_filter);
    column->addWidget(m_stack);
    column->addStretch();
    m_refresh->setContent(content);
    connect(m_refresh, &RefreshArea::refreshRequested, this, [this] { fetch(); });
    connect(m_filter, &FilterField::filterChanged, this,
            [this] { render(m_context.bloc.state()); });

    // The tab and the spinner laid over it share one cell.
    auto* cell = new QGridLayout(this);
    cell->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(m_refresh, 0, 0);
    cell->addWidget(m_overlay, 0, 0, Qt::AlignCenter);
    m_overlay->setObjectName(QStringLiteral("overlaySpinner"));
    m_overlay->hide();
    retranslate();
}

void OwnPurchasesTab::start()
{
    HomeBloc& bloc = m_context.bloc;
    connect(&bloc, &HomeBloc::stateChanged, this, &OwnPurchasesTab::render);
    // Each tab selection makes the tab anew and fetches again.
    if (!m_context.session.token.isEmpty())
        fetch();
    render(bloc.state());
}

OwnPurchasesTab::Face OwnPurchasesTab::face() const
{
    return Face(m_stack->currentIndex());
}

void OwnPurchasesTab::render(const HomeState& state)
{
    const bool signedOut = m_context.session.token.isEmpty();
    const QString query = m_filter->text();
    QList<int> shown;
    if (!signedOut) {
        for (int i = 0; i < sizeOf(state); ++i) {
            if (SearchText::matches(nameOf(state, i), query))
                shown << i;
        }
    }
    m_filter->setVisible(!signedOut && (sizeOf(state) > 0 || !query.isEmpty()));
    Face face = Face::Grid;
    if (signedOut || (shown.isEmpty() && !state.isLoading()))
        face = Face::Hint;
    else if (state.isLoading())
        face = Face::Loading;
    m_hint->setText(signedOut ? Velarin::tr("You have to login first")
                              : Velarin::tr("There is no data to show"));
    m_stack->setCurrentIndex(int(face));
    // Only the showing face takes height.
    for (int i = 0; i < m_stack->count(); ++i)
        m_stack->widget(i)->setSizePolicy(
            QSizePolicy::Preferred, i == int(face) ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_stack->updateGeometry();
    m_overlay->setVisible(overlayOn(state));
    if (face != Face::Grid)
        return;
    const void* list = listOf(state);
    if (m_built && list == m_shown && query == m_shownQuery)
        return;
    m_built = true;
    m_shown = list;
    m_shownQuery = query;
    m_grid->setTiles(int(shown.size()),
                     [this, held = state, shown](int k) { return tile(held, shown.at(k)); });
}

void OwnPurchasesTab::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Prices carry the translated "Point".
        m_built = false;
        render(m_context.bloc.state());
    }
}

void OwnPurchasesTab::retranslate()
{
    m_heading->setText(Velarin::tr(m_headingKey));
    m_filter->retranslate();
}
