#include "toolkit/input/focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace toolkit {

namespace {

bool isTabStop(QWidget *w, QWidget *window)
{
    return w->window() == window && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) &&
           w->isEnabled() && w->isVisibleTo(window);
}

// The control that waits for its focus to come back (while `queued`, the request has not
// been carried out yet), and the control that is running its exit steps. Focus changes
// happen on the GUI thread only, one at a time.
struct Return {
    QPointer<QWidget> control;
    bool queued = false;
};

Return &returning()
{
    static Return pending;
    return pending;
}

QPointer<QWidget> &exiting()
{
    static QPointer<QWidget> control;
    return control;
}

// Another control of the same window than `control`.
bool isOtherOfWindow(const QWidget *other, const QWidget *control)
{
    return other && other != control && other->window() == control->window();
}

// The focus is on its way into a pop-up window. Qt names the widget that takes the focus
// before it tells the one that loses it.
bool focusGoesIntoPopup()
{
    const QWidget *to = QApplication::focusWidget();
    return to && to->window()->windowType() == Qt::Popup;
}

} // namespace

QWidget *SelectNextControl(QWidget *from, bool forward)
{
    if (!from)
        return nullptr;
    QWidget *window = from->window();
    QWidget *w = from;
    // The focus chain is a ring: one round at most.
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (isTabStop(w, window)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return w;
        }
    }
}

void RequestFocusLater(QWidget *control)
{
    if (!control)
        return;
    returning() = {control, true};
    QPointer<QWidget> target(control);
    QPointer<QWidget> window(control->window());
    QMetaObject::invokeMethod(
        control,
        [target, window] {
            Return &pending = returning();
            if (pending.control != target)
                return;
            pending.queued = false;
            if (!target || !target->isEnabled() || !target->isVisible()) {
                pending = {};
                // The control the focus went to begins its visit after all.
                QWidget *holder = QApplication::focusWidget();
                if (holder && window && holder->window() == window) {
                    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
                    QCoreApplication::sendEvent(holder, &in);
                }
                return;
            }
            // In an active window the control takes the focus now. In an inactive one this
            // makes it the window's focus, which it takes when the window is active again.
            target->setFocus(Qt::OtherFocusReason);
            if (pending.control == target && target->window()->isActiveWindow())
                pending = {};
        },
        Qt::QueuedConnection);
}

FocusSteps::Entry FocusSteps::entering(const QFocusEvent *event)
{
    if (event->reason() == Qt::PopupFocusReason)
        return Entry::None;
    Return &pending = returning();
    if (pending.control == m_control) {
        pending = {};
        m_keptOverDeactivation = false;
        m_entered = true;
        return Entry::Return;
    }
    if (isOtherOfWindow(pending.control, m_control)) {
        // The focus change that the control undoes: no visit of this control begins.
        if (pending.queued)
            return Entry::None;
        // The window came back with another control, or the user has moved on.
        pending = {};
    }
    // The window comes back from a message shown while another control is left.
    if (event->reason() == Qt::ActiveWindowFocusReason && isOtherOfWindow(exiting(), m_control))
        return Entry::None;
    if (event->reason() == Qt::ActiveWindowFocusReason && m_keptOverDeactivation) {
        m_keptOverDeactivation = false;
        return Entry::None;
    }
    m_keptOverDeactivation = false;
    m_entered = true;
    return Entry::Enter;
}

bool FocusSteps::leaving(const QFocusEvent *event)
{
    // A combo box's drop-down list takes the focus with a plain request of its own, not
    // with the popup reason; the focus comes back from it with the popup reason all the same.
    if (focusGoesIntoPopup())
        return false;
    switch (event->reason()) {
    case Qt::PopupFocusReason:
        return false;
    case Qt::ActiveWindowFocusReason:
        m_keptOverDeactivation = m_entered;
        return false;
    default:
        if (!m_entered)
            return false;
        m_entered = false;
        m_keptOverDeactivation = false;
        return true;
    }
}

FocusSteps::ExitScope::ExitScope(QWidget *control) : m_previous(exiting())
{
    exiting() = control;
}

FocusSteps::ExitScope::~ExitScope()
{
    exiting() = m_previous;
}

} // namespace toolkit
