#include "widgets/style/theme.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "core/logging.h"
#include "core/platform.h"
#include "pictures/picture_file.h"
#include "widgets/style/colors.h"
#include "widgets/style/focus_ring.h"
#include "widgets/style/role_palette.h"
#include "widgets/style/text_styles.h"

namespace velarin {

namespace {

const ThemeColors* g_active = &ThemeColors::light();

// Owned by the object whose look it restyles; known to the theme while it lives.
class Follower : public QObject
{
    Q_OBJECT
public:
    Follower(QObject* owner, std::function<void()> restyle)
        : QObject(owner), m_restyle(std::move(restyle))
    {
        all().insert(this);
    }
    ~Follower() override { all().remove(this); }
    Follower(const Follower&) = delete;
    Follower& operator=(const Follower&) = delete;

    void restyle() const { m_restyle(); }

    static QSet<Follower*>& all()
    {
        static QSet<Follower*> followers;
        return followers;
    }

private:
    std::function<void()> m_restyle;
};

} // namespace

namespace Theme {

bool registerFonts()
{
    static const char* const kFaces[] = {
        ":/assets/fonts/Cairo_400Regular.ttf",  ":/assets/fonts/Cairo_600SemiBold.ttf",
        ":/assets/fonts/Cairo_700Bold.ttf",     ":/assets/fonts/Tajawal_400Regular.ttf",
        ":/assets/fonts/Tajawal_500Medium.ttf", ":/assets/fonts/Tajawal_700Bold.ttf",
    };
    bool all = true;
    for (const char* face : kFaces) {
        // Handed over as data: given the resource's name, the font database and each font
        // engine would read the whole file into memory again.
        const QByteArray data = QResource(QString::fromLatin1(face)).uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0) {
            qCWarning(lcUi) << "font face missing:" << face;
            all = false;
        }
    }
    return all;
}

void apply(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(TextStyles::applicationFont());

    activate(ThemeColors::light());

    // Keyboard users must see where they are; no app-wide style sheet, which would
    // override the palettes the components set.
    FocusRing::install(app);
    app.setWindowIcon(appIcon());
}

const ThemeColors& colors()
{
    return *g_active;
}

QColor color(ColorRole role)
{
    return g_active->color(role);
}

void activate(const ThemeColors& theme)
{
    g_active = &theme;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setPalette(theme.palette(app->style()->standardPalette()));
        // Qt tells the widgets inside windows of the new palette, not the windows themselves,
        // whose children then keep inheriting the former one.
        QEvent changed(QEvent::ApplicationPaletteChange);
        for (QWidget* window : QApplication::topLevelWidgets())
            QCoreApplication::sendEvent(window, &changed);
    }
    // One that goes away while another restyles (a page rebuilt) is skipped.
    QList<QPointer<Follower>> followers;
    for (Follower* f : std::as_const(Follower::all()))
        followers << f;
    for (const QPointer<Follower>& f : std::as_const(followers))
        if (f)
            f->restyle();
    // The painted parts (tiles, rings, cards) read the theme when they paint.
    for (QWidget* w : QApplication::allWidgets())
        w->update();
}

void follow(QObject* owner, std::function<void()> restyle, const QString& slot)
{
    if (!slot.isEmpty())
        delete owner->findChild<Follower*>(slot, Qt::FindDirectChildrenOnly);
    restyle();
    auto* follower = new Follower(owner, std::move(restyle));
    follower->setObjectName(slot);
}

ColorRole textOn(const QColor& background)
{
    constexpr double kBodyText = 4.5;
    const QColor under =
        background.alpha() < 255 ? composite(background, color(ColorRole::Page)) : background;
    const double light = contrastRatio(color(ColorRole::OnColor), under);
    if (light >= kBodyText)
        return ColorRole::OnColor;
    return contrastRatio(color(ColorRole::OnLightColor), under) > light ? ColorRole::OnLightColor
                                                                        : ColorRole::OnColor;
}

QString styleSheetColor(ColorRole role)
{
    const QColor c = color(role);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

QIcon appIcon()
{
    // One picture per size: velarin-<pixels>.png. Window icons stop at 256 px: the platform
    // copies every size into the window's properties when the window is made, so each is
    // read now, by the PNG reader alone.
    constexpr int kLargest = 256;
    QIcon icon;
    const QDir dir(QStringLiteral(":/assets/app-icon"));
    static const QRegularExpression sized(QStringLiteral("^velarin-(\\d+)\\.png$"));
    for (const QString& name : dir.entryList({QStringLiteral("velarin-*.png")})) {
        const QRegularExpressionMatch match = sized.match(name);
        const int pixels = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (pixels > 0 && pixels <= kLargest)
            icon.addPixmap(QPixmap::fromImage(readPictureFile(dir.filePath(name))));
    }
    return icon;
}

int gridColumns(int w)
{
    return w <= 600 ? 2 : (w < 1000 ? 3 : 4);
}

int listColumns(int w)
{
    return gridColumns(w) - 1;
}

double sliderHeightFactor(QSize window, Platform platform)
{
    if (window.width() <= window.height())
        return 0.2;
    return isDesktop(platform) ? 0.35 : 0.5;
}

QColor cardColor(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(text).hasMatch())
        return color(ColorRole::Brand);
    return QColor::fromRgba(0xFF000000u | text.mid(1).toUInt(nullptr, 16));
}

void fillBackground(QWidget* widget, ColorRole role)
{
    RolePalette::set(widget, QPalette::Window, role);
    // A child inherits its parent's background role: inside a button that is Button.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

} // namespace Theme

} // namespace velarin

#include "theme.moc"
