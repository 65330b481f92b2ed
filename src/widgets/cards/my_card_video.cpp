#include "widgets/cards/my_card_video.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "pictures/picture_view.h"
#include "widgets/controls/elided_label.h"
#include "widgets/style/icons.h"
#include "widgets/style/my_text.h"
#include "widgets/style/theme.h"

MyCardVideo::MyCardVideo(ImageCache& pictures, const QString& title, const QString& subtitle,
                         const QString& imageUrl, std::function<void()> onTap, QWidget* parent)
    : Tile(parent), m_picture(new NetworkPictureView(pictures, imageUrl)),
      m_subtitle(new ElidedLabel(subtitle, 1))
{
    setCardColor(Theme::brandBlue());
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, std::move(onTap));
    setMinimumHeight(96);

    auto* pictureBox = new QWidget;
    pictureBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stack = new QStackedLayout(pictureBox);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto* play = new QLabel;
    play->setPixmap(Icons::pixmap(QStringLiteral("play"), Qt::white, 28, devicePixelRatioF()));
    play->setAlignment(Qt::AlignCenter);
    stack->addWidget(play);
    stack->addWidget(m_picture);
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
    texts->addStretch();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(pictureBox, 2);
    row->addLayout(texts, 3);
}
