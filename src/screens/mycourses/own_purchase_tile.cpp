/*
 * Draws the card of one bought course or subject: a shared background picture under a tinted
 * overlay, with rows of icon and text on top. Callers add rows with addRow() and may call
 * setProgress(), which creates the progress row on first use. Progress numbers are kept so that
 * the accessible text can be rebuilt after a language change.
 */
#include "screens/mycourses/own_purchase_tile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/colors.h"
#include "core/number_display.h"
#include "core/translation.h"
#include "widgets/controls/show_text.h"
#include "widgets/style/icons.h"
#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

namespace {

// Serves both as the resource path and as the key in the pixmap cache.
const QString kBackground = QStringLiteral(":/assets/Images/my_courses.jpg");
constexpr int kInset = 4;

// The picture is shared by the tiles through QPixmapCache, which may evict it; it is then loaded
// again. The result is null if loading fails, which paintEvent() checks.
QPixmap background()
{
    QPixmap pixmap;
    if (!QPixmapCache::find(kBackground, &pixmap)) {
        pixmap.load(kBackground);
        QPixmapCache::insert(kBackground, pixmap);
    }
    return pixmap;
}

} // namespace

OwnPurchaseTile::OwnPurchaseTile(const QString& name, const QString& colorText, QWidget* parent)
    : Tile(parent), m_rows(new QVBoxLayout(this)), m_overlay(overlayColor(colorText))
{
    setText(name);
    setAccessibleName(name);
    setMinimumHeight(120);
    m_rows->setContentsMargins(kInset + 10, kInset + 12, kInset + 10, kInset + 12);
    m_rows->setSpacing(10);
    // Two stretches keep the rows vertically centred. New rows go in just before the last one, so
    // both must exist before addRow() or setProgress() runs.
    m_rows->addStretch();
    m_rows->addStretch();
}

QColor OwnPurchaseTile::overlayColor(const QString& colorText)
{
    QColor color = Theme::cardColor(colorText);
    color.setAlphaF(0.6f);
    return darken(color);
}

void OwnPurchaseTile::addRow(const QString& iconName, const QString& text, const TextStyle& style)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* icon = new QLabel;
    icon->setPixmap(Icons::pixmap(iconName, Qt::white, 20, devicePixelRatioF()));
    // Lets a click on the icon reach the tile itself.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new ShowText({}, text, style.withColor(Qt::white));
    label->setText(text);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    row->addWidget(label, 1);
    // With only the two stretches, count() is 2 and the first row lands at index 1; the next finds
    // 3 and lands at 2, so rows keep the order of the calls.
    m_rows->insertLayout(m_rows->count() - 1, row);
}

// Without a total the row is hidden, not removed. Numbers are clamped: 7 watched of 5 is shown as
// 5 / 5, and a negative total as 0 / 0.
void OwnPurchaseTile::setProgress(int watched, std::optional<int> total)
{
    if (!m_progress) {
        m_progress = new QWidget;
        m_progress->setObjectName(QStringLiteral("subjectProgress"));
        m_progress->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = new QHBoxLayout(m_progress);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        m_progressBar = new QProgressBar;
        m_progressBar->setTextVisible(false);
        m_progressBar->setFixedHeight(4);
        m_progressBar->setFocusPolicy(Qt::NoFocus);
        QPalette shade = m_progressBar->palette();
        shade.setColor(QPalette::Highlight, Qt::white);
        shade.setColor(QPalette::Base, QColor(255, 255, 255, 70));
        m_progressBar->setPalette(shade);
        m_progressText = new QLabel;
        MyText::apply(m_progressText, MyText::display3().withColor(Qt::white));
        row->addWidget(m_progressBar, 1, Qt::AlignVCenter);
        row->addWidget(m_progressText);
        m_rows->insertWidget(m_rows->count() - 1, m_progress);
    }
    m_progress->setVisible(total.has_value());
    m_lectureCount = std::max(total.value_or(0), 0);
    m_watchedCount = std::clamp(watched, 0, m_lectureCount);
    // The maximum is at least 1 because QProgressBar shows a busy indicator when minimum and
    // maximum are both 0.
    m_progressBar->setRange(0, std::max(m_lectureCount, 1));
    m_progressBar->setValue(m_watchedCount);
    m_progressText->setText(display(double(m_watchedCount)) + QStringLiteral(" / ") +
                            display(double(m_lectureCount)));
    // Comes after setVisible() and the new counts, since the accessible text is built from them.
    nameProgress();
}

void OwnPurchaseTile::nameProgress()
{
    if (!m_progress)
        return;
    // isVisibleTo() asks whether the row would show if the tile did, so the text is also right
    // before the tile is on screen. A hidden row clears it.
    const QString name = m_progress->isVisibleTo(this) ? Velarin::tr("Watched %1 of %2")
                                                             .arg(display(double(m_watchedCount)),
                                                                  display(double(m_lectureCount)))
                                                       : QString();
    m_progressBar->setAccessibleName(name);
    // Heard with the tile's name when it takes the focus.
    setAccessibleDescription(name);
}

void OwnPurchaseTile::changeEvent(QEvent* event)
{
    Tile::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        nameProgress();
}

void OwnPurchaseTile::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
    QPainterPath clip;
    clip.addRoundedRect(card, 6, 6);
    // Keeps the oversized picture inside the rounded card.
    p.setClipPath(clip);
    const QPixmap picture = background();
    if (!picture.isNull()) {
        // The picture covers the card and is centred: one of 200 by 100 on a card 100 square stays
        // 200 wide, and 50 is cut off at each side.
        const QSize scaled =
            picture.size().scaled(card.size().toSize(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(card.center().x() - scaled.width() / 2.0,
                            card.center().y() - scaled.height() / 2.0, scaled.width(),
                            scaled.height());
        p.drawPixmap(target, picture, picture.rect());
    }
    p.fillPath(clip, m_overlay);
    if (hasFocus()) {
        p.setClipping(false);
        // A pen 2 wide reaches 1 to either side of its line, so the ring is moved in by 1 to stay
        // within the card.
        p.setPen(QPen(Qt::white, 2));
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), 6, 6);
    }
    // Painted last, so the pressed tint lies over picture, overlay and focus ring.
    if (isDown())
        p.fillPath(clip, QColor(255, 255, 255, 40));
    Q_UNUSED(event);
}
