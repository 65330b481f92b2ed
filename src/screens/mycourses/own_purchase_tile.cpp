#include "screens/mycourses/own_purchase_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QVBoxLayout>

#include "core/colors.h"
#include "widgets/controls/show_text.h"
#include "widgets/style/icons.h"
#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

namespace {

const QString kBackground = QStringLiteral(":/assets/Images/my_courses.jpg");
constexpr int kInset = 4;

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
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new ShowText({}, text, style.withColor(Qt::white));
    label->setText(text);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    row->addWidget(label, 1);
    m_rows->insertLayout(m_rows->count() - 1, row);
}

void OwnPurchaseTile::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
    QPainterPath clip;
    clip.addRoundedRect(card, 6, 6);
    p.setClipPath(clip);
    const QPixmap picture = background();
    if (!picture.isNull()) {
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
        p.setPen(QPen(Qt::white, 2));
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), 6, 6);
    }
    if (isDown())
        p.fillPath(clip, QColor(255, 255, 255, 40));
    Q_UNUSED(event);
}
