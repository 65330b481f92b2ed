#include "widgets/style/theme.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "core/logging.h"
#include "core/platform.h"
#include "pictures/picture_file.h"
#include "widgets/style/focus_ring.h"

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
    QFont font(QStringLiteral("Tajawal"));
    font.setPointSizeF(11);
    app.setFont(font);

    QPalette palette = app.style()->standardPalette();
    palette.setColor(QPalette::Window, pageBackground());
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, brandBlue());
    palette.setColor(QPalette::Link, brandBlue());
    palette.setColor(QPalette::Button, Qt::white);
    app.setPalette(palette);

    // Keyboard users must see where they are; no app-wide style sheet, which would
    // override the palettes the components set.
    FocusRing::install(app);
    app.setWindowIcon(appIcon());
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
        return brandBlue();
    return QColor::fromRgba(0xFF000000u | text.mid(1).toUInt(nullptr, 16));
}

void fillBackground(QWidget* widget, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    // A child inherits its parent's background role: inside a button that is Button.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

} // namespace Theme
