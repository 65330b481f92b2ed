#pragma once
#include <QAccessible>

class QWidget;

namespace velarin {

// Gives a widget the role a screen reader announces, where its class says something else (a
// checkable tool button reads as a check box): the bottom bar is a page tab list of page tabs,
// the language switch a pair of radio buttons. Set it while building the widget, before it
// shows.
//
// A button keeps its name (its accessible name, else its text), its description, keyboard use
// and a Press action that clicks it (Toggle too, as a radio button); its checked state reads
// as "selected" on a page tab and as "checked" on a radio button.
namespace AccessibleRole {

void set(QWidget* widget, QAccessible::Role role);
// Tells assistive technology that a page tab was selected or left (a button itself only
// announces "checked").
void announceSelectionChange(QWidget* tab);

} // namespace AccessibleRole

} // namespace velarin
