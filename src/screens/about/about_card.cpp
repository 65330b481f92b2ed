/*
 * Builds a static card: a logo band, then an expandable panel whose body stacks a smaller logo, a
 * ruled heading and a bulleted paragraph. The constructor puts the whole tree together once,
 * taking the three body rows from the _build helpers, and each widget gets its owner when it
 * enters a layout or the panel. After that the one thing that runs here is the reaction to the
 * panel's expandedChanged signal, which looks for a scroll area around the card and moves it.
 */
#include "screens/about/about_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/controls/buttons.h"
#include "widgets/controls/expandable_panel.h"
#include "widgets/controls/pictures.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

// The small solid circle before the paragraph.
class Bullet : public QWidget
{
public:
    // The fixed size keeps the row's layout from stretching the bullet, and it fits the circle
    // drawn below: 5 px of margin, 12 px of circle and 5 px of margin make 22.
    Bullet() { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is looked up at each paint rather than stored, so a repaint takes what the
        // theme gives at that moment.
        p.setBrush(Theme::color(ColorRole::BrandText));
        p.drawEllipse(QRectF(5, 5, 12, 12));
    }
};

// Only the height is fixed; the width is left to the layout, and the Contain fit is asked for so
// that the 120 px and 90 px uses can share one picture.
QWidget* logo(int height)
{
    auto* picture = Pictures::asset(Pictures::kLogo, PictureView::Fit::Contain);
    picture->setFixedHeight(height);
    return picture;
}

} // namespace

const QString AboutCard::kHeader = QStringLiteral("عن الشركـة");
const QString AboutCard::kWhoWeAre = QStringLiteral("من نحن");
const QString AboutCard::kParagraph = QStringLiteral(
    "أكادمية فيلارين هو مكان واحد لشرح جميع مواد المجموعة الطبية ولكل كلية حسب ملازمها والتركيز "
    "على النقاط المهمة في الامتحان.ايضا يتم متابعة الطلبة يوميا واجراء امتحانات دورية لضمان "
    "افضل درجة لطلابنا الابطال");

AboutCard::AboutCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("aboutCard"));
    Theme::fillBackground(this, ColorRole::Card);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);

    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("logoBand"));
    Theme::fillBackground(band, ColorRole::LogoBand);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(12, 12, 12, 12);
    bandLayout->addWidget(logo(120));
    column->addWidget(band);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("aboutBody"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 8, 16, 8);
    bodyColumn->setSpacing(8);
    bodyColumn->addWidget(_buildHeaderCompany());
    bodyColumn->addWidget(_buildTitle());
    bodyColumn->addWidget(_buildExperienceRow());

    m_panel = new ExpandablePanel(kHeader, body);
    m_panel->setObjectName(QStringLiteral("aboutPanel"));
    m_panel->header()->setObjectName(QStringLiteral("aboutPanelHeader"));
    TextStyles::apply(m_panel->header(), TextStyles::title());
    column->addWidget(m_panel);

    // The signal also comes when the panel closes, and then the page must stay where it is.
    connect(m_panel, &ExpandablePanel::expandedChanged, this, [this](bool expanded) {
        if (!expanded)
            return;
        // Once laid out, bring the opened panel into view.
        QTimer::singleShot(0, this, [this] {
            // The card does not know its scroll area, so it climbs its parents at the time of
            // opening. The nearest QScrollArea wins; if there is none the loop runs out and
            // nothing moves.
            for (QWidget* w = parentWidget(); w; w = w->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                    // The target is the body rather than the whole card, and zero margins scroll
                    // no further than needed to show it.
                    scroll->ensureWidgetVisible(m_panel->body(), 0, 0);
                    break;
                }
        });
    });
}

QWidget* AboutCard::_buildHeaderCompany()
{
    auto* w = logo(90);
    w->setObjectName(QStringLiteral("aboutLogo"));
    return w;
}

QWidget* AboutCard::_buildTitle()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = TextStyles::label(kWhoWeAre, TextStyles::emphasis());
    title->setObjectName(QStringLiteral("aboutWhoWeAre"));
    // Leading follows the layout direction: the left edge in a left-to-right layout, the right
    // edge in a right-to-left one.
    title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    column->addWidget(title);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    RolePalette::set(divider, QPalette::WindowText, ColorRole::Divider);
    column->addWidget(divider);
    return box;
}

QWidget* AboutCard::_buildExperienceRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Top alignment holds the bullet beside the first line when the paragraph wraps onto several;
    // centred, it would drift down as the text grows.
    layout->addWidget(new Bullet, 0, Qt::AlignTop);
    auto* text = TextStyles::label(kParagraph, TextStyles::paragraph());
    text->setObjectName(QStringLiteral("aboutParagraph"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // The stretch of 1 against the bullet's 0 gives the paragraph all the width left over.
    layout->addWidget(text, 1);
    return row;
}

} // namespace velarin
