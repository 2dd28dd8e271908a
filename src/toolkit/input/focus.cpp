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
    return w->window() == window && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus)
           && w->isEnabled() && w->isVisibleTo(window);
}

// The control that waits for its focus to come back, and the control that is running its
// exit steps. Focus changes happen on the GUI thread only, one at a time.
QPointer<QWidget> &returning()
{
    static QPointer<QWidget> control;
    return control;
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
    returning() = control;
    QPointer<QWidget> target(control);
    QMetaObject::invokeMethod(
        control,
        [target] {
            // In an inactive window this only makes it the window's focus for its return.
            if (target && target->isEnabled() && target->isVisible())
                target->setFocus(Qt::OtherFocusReason);
            if (returning() == target)
                returning() = nullptr;
        },
        Qt::QueuedConnection);
}

FocusSteps::Entry FocusSteps::entering(const QFocusEvent *event)
{
    if (event->reason() == Qt::PopupFocusReason)
        return Entry::None;
    if (returning() == m_control) {
        returning() = nullptr;
        m_keptOverDeactivation = false;
        m_entered = true;
        return Entry::Return;
    }
    // The focus is on its way back to another control, or the window comes back from a
    // message shown while another control is left: no visit of this control begins.
    if (isOtherOfWindow(returning(), m_control))
        return Entry::None;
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

FocusSteps::ExitScope::~ExitScope() { exiting() = m_previous; }

} // namespace toolkit
