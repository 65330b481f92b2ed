/*
 * Lays out one news item as a clickable tile and formats its date. The constructor fills the
 * widgets from the item and keeps the raw creation time and the number formatter, from which
 * retranslate() writes the date again. The picture's address comes from a free function that the
 * page of a single item uses too.
 */
#include "screens/newsfeed/news_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "core/number_display.h"
#include "core/translation.h"
#include "screens/newsfeed/news_html_view.h"
#include "widgets/controls/pictures.h"
#include "widgets/style/text_styles.h"

namespace velarin {

// The number formatter is held by reference and must outlive the card. A missing title or body
// shows as empty text, and without a picture the title has the whole row.
NewsCard::NewsCard(ImageCache& pictures, const AppConfig& config, const NumberDisplay& numbers,
                   const NewsFeedModel& item, QWidget* parent)
    : Tile(parent), m_title(TextStyles::label(item.title.value_or(QString()), TextStyles::title())),
      m_preview(new NewsHtmlView(pictures)), m_date(TextStyles::label({}, TextStyles::emphasis())),
      m_readMore(TextStyles::label({}, TextStyles::emphasis())), m_numbers(numbers),
      m_createdAt(item.createdAt)
{
    const QString title = item.title.value_or(QString());
    setAccessibleName(title);
    setText(title);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    m_title->setObjectName(QStringLiteral("newsTitle"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    top->addWidget(m_title, 1);
    if (item.img) {
        m_hasPicture = true;
        auto* picture = Pictures::cached(pictures, newsPictureAddress(config, *item.img),
                                         ImageCache::allExtensions(), PictureView::Fit::Cover);
        picture->setObjectName(QStringLiteral("newsPicture"));
        picture->setFixedSize(120, 80);
        // A press on the picture has to reach the card, which is the tap target.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        top->addWidget(picture);
    }
    column->addLayout(top);

    auto* previewRow = new QHBoxLayout;
    previewRow->addStretch();
    m_preview->setObjectName(QStringLiteral("newsPreview"));
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    // Decoration: the card takes the clicks.
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_preview->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_preview->setBody(item.content.value_or(QString()));
    previewRow->addWidget(m_preview);
    column->addLayout(previewRow);

    auto* bottom = new QHBoxLayout;
    m_date->setObjectName(QStringLiteral("newsDate"));
    m_readMore->setObjectName(QStringLiteral("newsReadMore"));
    bottom->addWidget(m_date);
    bottom->addStretch();
    bottom->addWidget(m_readMore);
    column->addLayout(bottom);
    retranslate();
}

// A "T" at position 10 leaves characters 0 to 9 to be read as year, month and day. Text that is no
// real date in that form, such as one with a space before the time instead of the "T", is not
// dropped but shown with its digits converted.
QString NewsCard::dateOf(const std::optional<QString>& createdAt, const NumberDisplay& numbers)
{
    if (!createdAt)
        return {};
    const QString& text = *createdAt;
    const qsizetype t = text.indexOf(QLatin1Char('T'));
    const QString day = t < 0 ? text : text.left(t);
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? numbers.date(date) : numbers.digits(day);
}

void NewsCard::retranslate()
{
    m_readMore->setText(Velarin::tr("Read More"));
    m_date->setText(dateOf(m_createdAt, m_numbers));
}

// No slash is put between the two: a root ending in "/api" and an img of "a.png" give "/apia.png",
// so one of them has to bring it.
QString newsPictureAddress(const AppConfig& config, const QString& img)
{
    return config.serviceRoot.toString() + img;
}

} // namespace velarin
