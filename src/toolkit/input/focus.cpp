#include "toolkit/input/focus.h"

#include <QMetaObject>
#include <QPointer>
#include <QFocusEvent>
#include <QWidget>

namespace toolkit {

namespace {
bool isTabStop(QWidget *w, QWidget *window)
{
    return w->window() == window && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus)
           && w->isEnabled() && w->isVisibleTo(window);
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
    QPointer<QWidget> target(control);
    QMetaObject::invokeMethod(
        control,
        [target] {
            if (target)
                target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace toolkit

namespace toolkit {

bool FocusSteps::entering(const QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::PopupFocusReason:
        return false;
    case Qt::ActiveWindowFocusReason:
        if (m_keptOverDeactivation) {
            m_keptOverDeactivation = false;
            return false;
        }
        return true;
    default:
        m_keptOverDeactivation = false;
        return true;
    }
}

bool FocusSteps::leaving(const QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::PopupFocusReason:
        return false;
    case Qt::ActiveWindowFocusReason:
        m_keptOverDeactivation = true;
        return false;
    default:
        return true;
    }
}

} // namespace toolkit
