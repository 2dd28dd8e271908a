#pragma once
// Moving the focus as a dialog does: the next or previous control that Tab would reach.

class QWidget;

namespace toolkit {

// Focuses the next (forward) or previous enabled, visible tab stop of from's window.
// Returns the control that got the focus, or nullptr when there is none.
QWidget *SelectNextControl(QWidget *from, bool forward);

// Asks for the focus for a control once the current focus change is over: a control that
// wants the focus back while it is being left must not start a loop of focus changes.
void RequestFocusLater(QWidget *control);

} // namespace toolkit
