/*
 * Stacks two layers in one grid cell: a picture that fills the page and, above it, a panel with a
 * reason and a retry button. The picture is read on a worker thread and set when the read ends.
 * The panel's hidden flag is the page's whole state: showWaiting sets it, showFailure clears it,
 * and the getters read it back. A click on the button only emits retryRequested; the panel stays
 * up until showWaiting is called.
 */
#include "app/splash_screen.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/translation.h"
#include "pictures/picture_file.h"
#include "pictures/picture_view.h"
#include "widgets/controls/buttons.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

SplashScreen::SplashScreen(QWidget* parent)
    : Page(parent), m_panel(new QWidget),
      m_text(TextStyles::label({}, TextStyles::body().withRole(ColorRole::OnColor))),
      m_retry(Buttons::filled({}, ColorRole::Brand))
{
    setObjectName(QStringLiteral("splashScreen"));
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    // The whole page, stretched both ways; read beside the window's first frames, which
    // need not wait for it (a signed-in start mostly moves on to the home shell first).
    auto* picture = new PictureView(PictureView::Fit::Fill);
    grid->addWidget(picture, 0, 0);
    const QString path = QStringLiteral(":/assets/Images/splash_logo.png");
    // A child of the picture, which is also the connection's context: if the page goes first, the
    // callback never runs.
    auto* reading = new QFutureWatcher<QImage>(picture);
    connect(reading, &QFutureWatcherBase::finished, picture, [picture, reading] {
        picture->setPixmap(QPixmap::fromImage(reading->result()));
        reading->deleteLater();
    });
    // Set after the connect, so a quick finish is not missed. The worker makes a QImage; the
    // QPixmap is made in the callback, on the GUI thread.
    reading->setFuture(QtConcurrent::run(&readPictureFile, path));

    m_panel->setObjectName(QStringLiteral("splashFailure"));
    Theme::fillBackground(m_panel, ColorRole::Scrim);
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(24, 16, 24, 16);
    panel->setSpacing(12);
    m_text->setObjectName(QStringLiteral("splashFailureText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    panel->addWidget(m_text);
    m_retry->setObjectName(QStringLiteral("splashRetry"));
    m_retry->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_retry->setMinimumWidth(160);
    panel->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_panel->setMaximumWidth(480);
    auto* overlay = new QWidget;
    auto* column = new QVBoxLayout(overlay);
    column->setContentsMargins(16, 16, 16, 48);
    column->addStretch();
    column->addWidget(m_panel, 0, Qt::AlignHCenter);
    // Added after the picture, so it is stacked above it.
    grid->addWidget(overlay, 0, 0);
    setBody(body);
    connect(m_retry, &QAbstractButton::clicked, this, &SplashScreen::retryRequested);
    m_retry->setText(Velarin::tr("Retry"));
    showWaiting();
}

void SplashScreen::showWaiting()
{
    m_panel->hide();
}

void SplashScreen::showFailure(const QString& text)
{
    m_text->setText(text);
    m_panel->show();
    // On a page not yet shown, the focus is left alone.
    if (isVisible())
        m_retry->setFocus(Qt::OtherFocusReason);
}

bool SplashScreen::isShowingFailure() const
{
    // isHidden, not isVisible: the answer holds even while the page itself is not on screen.
    return !m_panel->isHidden();
}

QString SplashScreen::failureText() const
{
    // The label keeps its old text after showWaiting, so the panel decides.
    return isShowingFailure() ? m_text->text() : QString();
}

void SplashScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_retry->setText(Velarin::tr("Retry"));
    Page::changeEvent(event);
}

} // namespace velarin
