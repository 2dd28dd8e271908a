#pragma once
// Moving the focus as a dialog does: the next or previous control that Tab would reach, and
// the focus steps of our controls (enter and exit) on Qt's focus events.

class QFocusEvent;
class QWidget;

namespace toolkit {

// Focuses the next (forward) or previous enabled, visible tab stop of from's window.
// Returns the control that got the focus, or nullptr when there is none.
QWidget *SelectNextControl(QWidget *from, bool forward);

// Asks for the focus for a control that is being left: the focus change under way is
// undone once it is over. Until then the control that the focus was moving to does not
// run its enter steps, and it runs no exit steps when the focus comes back; the control
// itself then continues its visit (FocusSteps::Entry::Return) instead of entering anew.
// A control that is gone, hidden or disabled by then, or whose window is no longer the
// active one, does not get the focus back (the window keeps it for its next activation):
// a user whose window closes or is left for another one is not held in the control.
void RequestFocusLater(QWidget *control);

// Decides whether a focus change runs a control's enter or exit steps. A change between
// controls does. Another window coming to the front and going away again (a message box,
// a drop-down list, whatever reason Qt gives as the focus goes into it) does not; but the
// first focus of a control when its window comes up does. A control runs its exit steps
// only after it has run its enter steps.
class FocusSteps {
public:
    enum class Entry {
        None,   // no enter steps
        Enter,  // the enter steps
        Return, // the focus came back after a failed leaving: the visit goes on
    };

    explicit FocusSteps(QWidget *control) : m_control(control) {}

    Entry entering(const QFocusEvent *event);
    bool leaving(const QFocusEvent *event);

    // Marks the control as running its exit steps while it lives: a message shown there
    // takes the activation away from the window for a while, and its coming back is no
    // change of control for the one the focus is moving to.
    class ExitScope {
    public:
        explicit ExitScope(QWidget *control);
        ~ExitScope();
        ExitScope(const ExitScope &) = delete;
        ExitScope &operator=(const ExitScope &) = delete;

    private:
        QWidget *m_previous;
    };

private:
    QWidget *m_control;
    bool m_entered = false;
    bool m_keptOverDeactivation = false;
};

} // namespace toolkit
