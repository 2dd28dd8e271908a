#pragma once
// What the toolkit's windows show an assistive technology (a screen reader on the AT-SPI
// bus, through QAccessible):
//   - a Form is the application's window (role Window, a frame on the bus) when it is the
//     main form, and a dialog otherwise; its title is its name, as for any Qt window;
//   - a text change that removes and inserts the same text is not passed on. A line edit
//     reports every assignment of its text, also one that changes nothing, and the
//     controls assign their text on entering and leaving; a reader would speak the same
//     text again each time;
//   - nor is a text change of a control while it is entered or left (QuietTextChanges):
//     what a control does to its text then (a number written with or without its
//     decimals, a mask laid over it) shows the same value in another form, and a reader
//     reads the control's value with its focus anyway.
// installWindowAccessibility() installs both once; a Form's constructor calls it.
//
// The filter passes every other event on: to the update handler that was installed before
// it (a test's recorder), else to the platform.

class QAccessibleEvent;
class QObject;

namespace toolkit {

void installWindowAccessibility();

// True for an event the filter does not pass on.
bool isEmptyTextChange(const QAccessibleEvent *event);
bool isQuietTextChange(const QAccessibleEvent *event);

// While it lives, the text changes of the object are not passed on.
class QuietTextChanges {
public:
    explicit QuietTextChanges(QObject *object);
    ~QuietTextChanges();
    QuietTextChanges(const QuietTextChanges &) = delete;
    QuietTextChanges &operator=(const QuietTextChanges &) = delete;

private:
    QObject *m_object;
    bool m_was;
};

} // namespace toolkit
