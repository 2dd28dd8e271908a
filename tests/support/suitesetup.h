#pragma once
// What the suites of the input controls do around their cases: the controls known to the
// form reader and drawn in the Fusion style, as the program draws them; the Czech locale of
// the program's users and, where a case needs today's date, a clock that stands still; and
// a window brought up as a user brings it up, active, with the focus in a control.

#include <QDateTime>

class QWidget;

namespace testsupport {

// Once a suite, in initTestCase(): the controls' classes registered, the Fusion style.
void initControlsSuite();

// Before each case, in init(): the Czech locale and, with a valid instant, the clock
// standing at it.
void initCzechCase(const QDateTime &now = QDateTime());
// After each case, in cleanup(): the system's locale and clock again.
void cleanupCzechCase();

// Shows the window and waits until it is the active window.
bool showActive(QWidget *window);
// Gives the control the focus as Tab would, and waits until it has it.
bool focusByTab(QWidget *control);

} // namespace testsupport
