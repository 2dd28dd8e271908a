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

class QFocusEvent;

namespace toolkit {

// Decides whether a focus change runs a control's enter or exit steps. A change between
// controls does. Another window coming to the front and going away again (a message box,
// a drop-down list) does not; but the first focus of a control when its window comes up
// does.
class FocusSteps {
public:
    bool entering(const QFocusEvent *event);
    bool leaving(const QFocusEvent *event);

private:
    bool m_keptOverDeactivation = false;
};

} // namespace toolkit
