#pragma once
// What the toolkit's windows show an assistive technology (a screen reader on the AT-SPI
// bus, through QAccessible):
//   - a Form is the application's window (role Window, a frame on the bus) when it is the
//     main form, and a dialog otherwise; its title is its name, as for any Qt window;
//   - a text change that removes and inserts the same text is not passed on. A line edit
//     reports every assignment of its text, also one that changes nothing, and the
//     controls assign their text on entering and leaving; a reader would speak the same
//     text again each time.
// installWindowAccessibility() installs both once; a Form's constructor calls it.
//
// The filter passes every other event on: to the update handler that was installed before
// it (a test's recorder), else to the platform.

class QAccessibleEvent;

namespace toolkit {

void installWindowAccessibility();

// True for an event the filter does not pass on.
bool isEmptyTextChange(const QAccessibleEvent *event);

} // namespace toolkit
