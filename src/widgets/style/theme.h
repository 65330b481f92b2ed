#pragma once
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSize>
#include <QString>

#include <functional>

#include "core/platform.h"
#include "widgets/style/theme_colors.h"

class QApplication;
class QWidget;

namespace velarin {

// The app's look in one place, so screens never repeat styling.
namespace Theme {

inline constexpr int kAppBarIconSize = 28;

// Loads the bundled Cairo and Tajawal faces; call once before any widget is made.
// Returns false when a face is missing from the resources.
bool registerFonts();
// Fusion style, the "Tajawal" application font (TextStyles::applicationFont), the light theme, a
// focus frame that is visible on every control, and the app icon.
void apply(QApplication& app);

// The theme showing. Like the application palette it is one for the whole process: widgets
// and painters read it when they paint or style themselves; Appearance decides which it is.
const ThemeColors& colors();
QColor color(ColorRole role);
// Shows another theme at once in every window: the application palette, whatever follows
// the theme (follow(), fillBackground, TextStyles::apply, role-tinted icons) and a repaint.
void activate(const ThemeColors& theme);
// Calls `restyle` now and again whenever another theme is activated, until `owner` is gone.
// A later call with the same non-empty `slot` on the same owner replaces the earlier one.
void follow(QObject* owner, std::function<void()> restyle, const QString& slot = {});

// The light text (OnColor) where it reads on `background` (4.5:1), else the one of the two
// that contrasts most (OnLightColor on a light colour).
ColorRole textOn(const QColor& background);

// A role's colour as a style sheet writes it ("rgba(255, 0, 0, 255)"), for the few controls
// whose look only a style sheet reaches.
QString styleSheetColor(ColorRole role);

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

// "#" and six hexadecimal digits → that opaque colour; anything else → the brand's.
QColor cardColor(const QString& text);

// Fills a widget's background with a role's colour through its palette (no style sheet),
// in whichever theme shows.
void fillBackground(QWidget* widget, ColorRole role);

} // namespace Theme

} // namespace velarin
