#pragma once
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSize>
#include <QString>

#include "core/platform.h"

class QApplication;
class QWidget;

// The app's look in one place, so screens never repeat styling.
namespace Theme {

inline constexpr QRgb kBrandBlue = 0xFF0E4690;
inline constexpr QRgb kPageBackground = 0xFFE6E6E6;
inline constexpr QRgb kGreyText = 0xFF999999;
inline constexpr QRgb kDivider = 0x1F000000; // boxes behind text fields
inline constexpr QRgb kError = 0xFFB00020;
inline constexpr QRgb kSuccessGreen = 0xFF2E7D32; // the purchase dialog's bar, "restored"
inline constexpr QRgb kLostRed = 0xFFC62828;

inline QColor brandBlue()
{
    return QColor::fromRgba(kBrandBlue);
}
inline QColor pageBackground()
{
    return QColor::fromRgba(kPageBackground);
}

inline constexpr int kAppBarIconSize = 28;

// Loads the bundled Cairo and Tajawal faces; call once before any widget is made.
// Returns false when a face is missing from the resources.
bool registerFonts();
// Fusion style, the "Tajawal" application font (TextStyles::applicationFont), palette with the page
// background and brand-blue highlight, a focus frame that is visible on every control, and the app
// icon.
void apply(QApplication& app);

// The app icon: the pictures of assets/app-icon, one per size (16 to 512 pixels).
QIcon appIcon();

// Columns of the catalogue grids for a window width in logical units:
// 2 up to 600, 3 below 1000, 4 from 1000.
int gridColumns(int windowWidth);
// The same ranges for the lecture and level lists: 1, 2, 3.
int listColumns(int windowWidth);

// How tall a picture slider may be, as a share of the window height: 0.2 when the window is
// higher than wide (or square); wider than high, 0.35 on the desktop builds, 0.5 on mobile.
double sliderHeightFactor(QSize window, Platform platform);

// "#" and six hexadecimal digits → that opaque colour; anything else → brand blue.
QColor cardColor(const QString& text);

// Fills a widget's background with a colour through its palette (no style sheet).
void fillBackground(QWidget* widget, const QColor& color);

} // namespace Theme
