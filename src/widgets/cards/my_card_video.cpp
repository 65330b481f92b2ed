/*
 * Builds a clickable card with a picture and a play mark beside a column of texts, and keeps its
 * watched state in step with a WatchedLectures object. One flag, m_watched, drives both the
 * visible mark and the accessible description; followWatched feeds it through setWatched, which
 * passes a change on to describe. A language change rewrites only the texts translated here, as
 * title and subtitle come from the caller.
 */
#include "widgets/cards/my_card_video.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/translation.h"
#include "pictures/picture_view.h"
#include "student/watched_lectures.h"
#include "widgets/controls/elided_label.h"
#include "widgets/style/icons.h"
#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

MyCardVideo::MyCardVideo(ImageCache& pictures, const QString& title, const QString& subtitle,
                         const QString& imageUrl, std::function<void()> onTap, QWidget* parent)
    : Tile(parent), m_picture(new NetworkPictureView(pictures, imageUrl)),
      m_subtitle(new ElidedLabel(subtitle, 1)), m_watchedMark(new QWidget),
      m_watchedText(new QLabel)
{
    setCardColor(Theme::brandBlue());
    setText(title);
    setAccessibleName(title);
    describe();
    // Clicking with an empty std::function connected would throw, so a card without onTap gets no
    // connection.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, std::move(onTap));
    setMinimumHeight(96);

    auto* pictureBox = new QWidget;
    // Covers the children too, so a press on the picture reaches the card's own button.
    pictureBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stack = new QStackedLayout(pictureBox);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto* play = new QLabel;
    play->setPixmap(Icons::pixmap(QStringLiteral("play"), Qt::white, 28, devicePixelRatioF()));
    play->setAlignment(Qt::AlignCenter);
    stack->addWidget(play);
    stack->addWidget(m_picture);
    // Both layers show at once, so the sibling order decides what is seen: the mark has to lie
    // above the picture.
    play->raise();

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    auto* titleLabel = new ElidedLabel(title, 2);
    MyText::apply(titleLabel, MyText::body1().withColor(Qt::white));
    MyText::apply(m_subtitle, MyText::display2().withColor(Qt::white));
    for (auto* l : {titleLabel, m_subtitle}) {
        l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(l);
    }
    m_watchedMark->setObjectName(QStringLiteral("watchedMark"));
    m_watchedMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* mark = new QHBoxLayout(m_watchedMark);
    mark->setContentsMargins(0, 2, 0, 0);
    mark->setSpacing(4);
    auto* check = new QLabel;
    check->setPixmap(
        Icons::pixmap(QStringLiteral("circle-check"), Qt::white, 14, devicePixelRatioF()));
    MyText::apply(m_watchedText, MyText::display2().withColor(Qt::white));
    m_watchedText->setText(Velarin::tr("Watched"));
    mark->addWidget(check);
    mark->addWidget(m_watchedText);
    mark->addStretch();
    // Matches m_watched, which starts false: setWatched(false) would return early and hide
    // nothing.
    m_watchedMark->hide();
    texts->addWidget(m_watchedMark);
    texts->addStretch();

    // Adding the parts to this layout makes them children of the card, which then owns them. The
    // stretches share the width 2 to 3: of 426 px, 16 go to margins and 10 to spacing, leaving
    // about 160 and 240.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(pictureBox, 2);
    row->addLayout(texts, 3);
}

void MyCardVideo::setWatched(bool watched)
{
    if (watched == m_watched)
        return;
    m_watched = watched;
    m_watchedMark->setVisible(watched);
    describe();
}

void MyCardVideo::followWatched(const WatchedLectures& watched, int subjectId, int lectureId)
{
    setWatched(watched.isWatched(subjectId, lectureId));
    // The connection ends when either the card or watched is destroyed, so the captured reference
    // isn't used after that. Call this once per card, since each call adds a connection.
    connect(&watched, &WatchedLectures::changed, this, [this, &watched, subjectId, lectureId] {
        setWatched(watched.isWatched(subjectId, lectureId));
    });
}

void MyCardVideo::describe()
{
    // With the subtitle "45 min", a watched card is described as "45 min, Watched".
    setAccessibleDescription(m_watched ? m_subtitle->text() + QStringLiteral(", ") +
                                             Velarin::tr("Watched")
                                       : m_subtitle->text());
}

void MyCardVideo::changeEvent(QEvent* event)
{
    Tile::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_watchedText->setText(Velarin::tr("Watched"));
        describe();
    }
}
