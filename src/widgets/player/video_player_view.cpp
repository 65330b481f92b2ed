/*
 * Shows a controller's video as a stack of overlapping child widgets, with the picture at the
 * bottom and the thumbnail, watermark, error text, top bar and controls above it. Clicks and Space
 * become calls on the controller, whose changed() signal brings refresh() to read the state back,
 * so the play button's look follows the engine and not the click. A single-shot timer hides the
 * controls, and showControls() restarts it. layoutLayers() sets both geometry and stacking order,
 * so it must run again when a layer is added.
 */
#include "widgets/player/video_player_view.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>
#include <algorithm>

#include "core/number_display.h"
#include "core/translation.h"
#include "pictures/picture_view.h"
#include "widgets/controls/buttons.h"
#include "widgets/player/video_player_backend.h"
#include "widgets/player/video_player_controller.h"
#include "widgets/player/watermark_overlay.h"
#include "widgets/style/icons.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

namespace {

constexpr int kControlsHeight = 40;
constexpr int kProgressHeight = 3;
constexpr int kDefaultHideMs = 3000;

} // namespace

VideoPlayerView::VideoPlayerView(VideoPlayerController* controller, ImageCache& pictures,
                                 const NumberDisplay& numbers, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_numbers(numbers),
      m_view(new QGraphicsView(this)), m_scene(new QGraphicsScene(this)),
      m_thumbnail(new NetworkPictureView(pictures, {}, PictureView::Fit::Cover, this)),
      m_controls(new QWidget(this)),
      m_play(Buttons::icon(QStringLiteral("pause"), {}, ColorRole::OnColor, 18)),
      m_slider(new QSlider(Qt::Horizontal)), m_time(new QLabel),
      m_fullScreen(Buttons::icon(QStringLiteral("expand"), {}, ColorRole::OnColor, 18)),
      m_progress(new QProgressBar(this)), m_error(new QLabel(this)), m_hide(new QTimer(this))
{
    setObjectName(QStringLiteral("videoPlayer"));
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    Theme::fillBackground(this, ColorRole::Video);
    // A timeline reads left to right in both languages.
    setLayoutDirection(Qt::LeftToRight);

    m_view->setScene(m_scene);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::follow(m_view, [this] { m_view->setBackgroundBrush(Theme::color(ColorRole::Video)); });
    m_view->setFocusPolicy(Qt::NoFocus);
    // Mouse events over the picture go to the graphics view's viewport and not to this widget, so
    // eventFilter() has to watch for them there.
    m_view->viewport()->installEventFilter(this);
    m_thumbnail->setObjectName(QStringLiteral("videoThumbnail"));

    m_controls->setObjectName(QStringLiteral("playerControls"));
    Theme::fillBackground(m_controls, ColorRole::PlayerShade);
    m_play->setObjectName(QStringLiteral("playButton"));
    m_slider->setObjectName(QStringLiteral("seekSlider"));
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_fullScreen->setObjectName(QStringLiteral("fullScreenButton"));
    m_fullScreen->hide();
    // A click leaves the focus where it was, so the controls can hide again; Tab still
    // reaches them (and keeps them up while inside).
    m_play->setFocusPolicy(Qt::TabFocus);
    m_fullScreen->setFocusPolicy(Qt::TabFocus);
    TextStyles::apply(m_time, TextStyles::caption().withRole(ColorRole::OnColor));
    // The buttons, slider and time label were created without a parent; adding them to this layout
    // makes them children of m_controls. hideControls() relies on that when it looks for the focus
    // inside.
    auto* row = new QHBoxLayout(m_controls);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(m_play);
    row->addWidget(m_slider, 1);
    row->addWidget(m_time);
    row->addWidget(m_fullScreen);

    m_progress->setObjectName(QStringLiteral("progressLine"));
    m_progress->setTextVisible(false);
    // The line counts in thousandths of the duration, as computed in refresh().
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    Theme::follow(m_progress, [this] {
        m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; }"
                                                 "QProgressBar::chunk { background: %2; }")
                                      .arg(Theme::styleSheetColor(ColorRole::PlayerTrack),
                                           Theme::styleSheetColor(ColorRole::PlayerProgress)));
    });

    m_error->setObjectName(QStringLiteral("playerError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    TextStyles::apply(m_error, TextStyles::body().withRole(ColorRole::OnColor));
    m_error->hide();

    m_hide->setSingleShot(true);
    m_hide->setInterval(kDefaultHideMs);
    connect(m_hide, &QTimer::timeout, this, &VideoPlayerView::hideControls);

    // The choice rests on what the controller reports at this moment, not on the icon. The icon
    // changes later, when the controller emits changed().
    connect(m_play, &QAbstractButton::clicked, this, [this] {
        if (!m_controller)
            return;
        if (m_controller->isPlaying())
            m_controller->pause();
        else
            m_controller->play();
        showControls();
    });
    // The button only passes the wish on. Whoever changes the window reports the result through
    // setFullScreen().
    connect(m_fullScreen, &QAbstractButton::clicked, this, &VideoPlayerView::fullScreenRequested);
    // While the slider is held, refresh() leaves it alone, so playback does not pull it from under
    // the pointer, and hideControls() keeps the controls up.
    connect(m_slider, &QSlider::sliderPressed, this, [this] { m_sliderHeld = true; });
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        // Cleared before the seek, so a refresh() that the seek sets off may move the slider
        // again. Its value is already in milliseconds, because its range is 0 to the duration.
        m_sliderHeld = false;
        if (m_controller)
            m_controller->seekTo(m_slider->value());
        showControls();
    });

    if (m_controller) {
        connect(m_controller, &VideoPlayerController::changed, this, &VideoPlayerView::refresh);
        connect(m_controller, &VideoPlayerController::pictureShown, this,
                &VideoPlayerView::onPicture);
        attachPicture();
    }
    retranslate();
    layoutLayers();
    refresh();
    showControls();
}

void VideoPlayerView::attachPicture()
{
    VideoPlayerBackend* backend = m_controller ? m_controller->backend() : nullptr;
    // An item that is already in a scene stays there, since addItem() would take it out of that
    // one.
    if (QGraphicsItem* item = backend ? backend->videoItem() : nullptr; item && !item->scene())
        m_scene->addItem(item);
}

void VideoPlayerView::setThumbnailUrl(const QString& url)
{
    m_thumbnail->setUrl(url);
    // An address that arrives after the first picture must not cover the running video, so the
    // thumbnail is shown only while there is none.
    if (m_controller && !m_controller->hasPicture())
        m_thumbnail->show();
}

bool VideoPlayerView::showsThumbnail() const
{
    // isVisibleTo() answers for the thumbnail's own state even while this view is not on screen
    // yet, when isVisible() would say false. controlsShown() uses it for the same reason.
    return m_thumbnail->isVisibleTo(this);
}

void VideoPlayerView::setTopBar(QWidget* bar, bool followsControls)
{
    // The view owns its bar: the former one is deleted here, and a null bar just leaves the place
    // empty.
    delete m_topBar;
    m_topBar = bar;
    m_topBarFollows = followsControls;
    if (bar) {
        bar->setParent(this);
        // The frame reads left to right; the bar's text follows the language.
        bar->setLayoutDirection(QGuiApplication::layoutDirection());
        // setParent() hides a widget, so the bar needs an explicit state. One that follows the
        // controls starts as they are now; any other is shown.
        bar->setVisible(!followsControls || controlsShown());
    }
    layoutLayers();
}

void VideoPlayerView::setWaterMark(const QString& text)
{
    // The first call creates the overlay and later ones only change its text. If the picture came
    // earlier, the overlay is started here, because onPicture() has already run for it.
    if (!m_watermark) {
        m_watermark = new WatermarkOverlay(text, this);
        if (m_controller && m_controller->hasPicture())
            m_watermark->start();
        // A new child lies on top of its siblings, controls included, until layoutLayers() puts it
        // in its place. It also needs its own show(), as the view may already be visible.
        layoutLayers();
        m_watermark->show();
        return;
    }
    m_watermark->setText(text);
}

// With 0 or less, controls that are showing stay up: the countdown is stopped here and
// showControls() starts no new one.
void VideoPlayerView::setControlsHideDelay(int ms)
{
    m_hide->setInterval(ms);
    if (ms <= 0)
        m_hide->stop();
}

bool VideoPlayerView::controlsShown() const
{
    return m_controls->isVisibleTo(this);
}

void VideoPlayerView::showControls()
{
    m_controls->show();
    if (m_topBar && m_topBarFollows)
        m_topBar->show();
    if (m_hide->interval() > 0)
        m_hide->start();
}

void VideoPlayerView::hideControls()
{
    // The timer is single-shot, so it has to be started again here; otherwise the controls would
    // not hide by themselves once the slider is released or the focus leaves them.
    if (m_sliderHeld || m_controls->isAncestorOf(focusWidget()))
        return m_hide->start();
    m_controls->hide();
    if (m_topBar && m_topBarFollows)
        m_topBar->hide();
}

void VideoPlayerView::setFullScreenButtonVisible(bool visible)
{
    m_fullScreen->setVisible(visible);
}

// Changes only the button's icon and texts, through retranslate(); the window itself is left as it
// is.
void VideoPlayerView::setFullScreen(bool on)
{
    m_isFullScreen = on;
    retranslate();
}

void VideoPlayerView::onPicture()
{
    m_thumbnail->hide();
    if (m_watermark)
        m_watermark->start();
}

void VideoPlayerView::refresh()
{
    // After dispose() the widgets keep what they last showed instead of dropping to zero.
    if (!m_controller || m_controller->isDisposed())
        return;
    const qint64 position = m_controller->position();
    const qint64 duration = m_controller->duration();
    const bool playing = m_controller->isPlaying();
    m_play->setIcon(Icons::icon(playing ? QStringLiteral("pause") : QStringLiteral("play"),
                                ColorRole::OnColor));
    const QString name = playing ? Velarin::tr("Pause") : Velarin::tr("Play");
    m_play->setAccessibleName(name);
    m_play->setToolTip(name);
    if (!m_sliderHeld) {
        // The range must come before the value, because a slider clamps its value: with the old
        // range still 0 to 0, a position of 4000 would become 0. Setting the value here causes no
        // seek, as only sliderReleased is connected to one.
        m_slider->setRange(0, int(qMax<qint64>(duration, 0)));
        m_slider->setValue(int(position));
    }
    // Until the duration is known there is nothing to seek within.
    m_slider->setEnabled(duration > 0);
    const auto clock = [this](qint64 ms) {
        return m_numbers.clock(std::chrono::milliseconds(qMax<qint64>(ms, 0)),
                               NumberDisplay::Clock::Player);
    };
    m_time->setText(clock(position) + QStringLiteral(" / ") + clock(duration));
    // Multiplying first keeps the integer division useful: 30000 of 120000 ms gives 250, while
    // dividing first would give 0. An unknown duration shows an empty line and avoids a division
    // by zero.
    m_progress->setValue(duration > 0 ? int(position * 1000 / duration) : 0);
    m_progress->setAccessibleDescription(m_time->text());
    // A new source shows its thumbnail again until its picture arrives.
    if (!m_controller->hasPicture() && !m_thumbnail->url().isEmpty())
        m_thumbnail->show();
    // The controller's message only decides whether the label is shown; its text is the fixed,
    // translated one from retranslate().
    const bool failed = !m_controller->errorString().isEmpty();
    m_error->setVisible(failed);
}

void VideoPlayerView::retranslate()
{
    m_error->setText(Velarin::tr("This video cannot be played"));
    m_slider->setAccessibleName(Velarin::tr("Video progress"));
    m_progress->setAccessibleName(Velarin::tr("Video progress"));
    const QString full =
        m_isFullScreen ? Velarin::tr("Exit full screen") : Velarin::tr("Full screen");
    m_fullScreen->setIcon(
        Icons::icon(m_isFullScreen ? QStringLiteral("compress") : QStringLiteral("expand"),
                    ColorRole::OnColor));
    m_fullScreen->setAccessibleName(full);
    m_fullScreen->setToolTip(full);
    // The play button's name depends on the playing state, so refresh() translates it, along with
    // the time text.
    refresh();
}

void VideoPlayerView::layoutLayers()
{
    const QRect frame = rect();
    m_view->setGeometry(frame);
    // The scene gets the size of the frame with its origin at 0, 0, which is where
    // setPictureSize() expects to fit the picture.
    m_scene->setSceneRect(QRectF(QPointF(0, 0), frame.size()));
    if (VideoPlayerBackend* b = m_controller ? m_controller->backend() : nullptr)
        b->setPictureSize(frame.size());
    m_thumbnail->setGeometry(frame);
    if (m_watermark)
        m_watermark->setGeometry(frame);
    m_error->setGeometry(frame.adjusted(16, 16, -16, -16));
    if (m_topBar) {
        const int h = m_topBar->sizeHint().height();
        m_topBar->setGeometry(0, 0, frame.width(), h);
    }
    // The controls sit just above the progress line. In a frame 360 high they start at 360 - 3 -
    // 40 = 317 and end at 357, where the line takes the last 3 pixels.
    m_controls->setGeometry(0, frame.height() - kProgressHeight - kControlsHeight, frame.width(),
                            kControlsHeight);
    m_progress->setGeometry(0, frame.height() - kProgressHeight, frame.width(), kProgressHeight);
    // Picture, thumbnail, watermark, then everything the student touches.
    m_thumbnail->raise();
    if (m_watermark)
        m_watermark->raise();
    m_error->raise();
    if (m_topBar)
        m_topBar->raise();
    // The error label covers nearly the whole frame and overlaps the controls, so they are raised
    // after it to stay visible and clickable.
    m_controls->raise();
    m_progress->raise();
}

void VideoPlayerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLayers();
}

void VideoPlayerView::mousePressEvent(QMouseEvent* event)
{
    showControls();
    QWidget::mousePressEvent(event);
}

void VideoPlayerView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && m_controller) {
        // Goes through the button, so Space and a click share one handler, which also shows the
        // controls. Returning here keeps the key from travelling on to the parent.
        m_play->click();
        return;
    }
    showControls();
    QWidget::keyPressEvent(event);
}

bool VideoPlayerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove))
        showControls();
    // The event is only observed; it still reaches the viewport.
    return QWidget::eventFilter(watched, event);
}

void VideoPlayerView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::ApplicationLayoutDirectionChange && m_topBar)
        m_topBar->setLayoutDirection(QGuiApplication::layoutDirection());
}

} // namespace velarin
