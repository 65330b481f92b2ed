#pragma once

// Start-up measurement hook, off unless VELARIN_PAINT_MARKS is set (bench/app_start): prints
// "velarin-paint <Screen> <ms since the epoch>" on standard output the first time anything in
// the main window (MainWindow), the login screen or the home shell paints, so a benchmark can
// time start-up from outside. Called once the application object exists; once per process.
void installPaintMarks();
