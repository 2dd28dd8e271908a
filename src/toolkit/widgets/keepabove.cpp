/*
 * Defers raising and activating through a queued call whose context is the window itself, so the
 * call runs after pending events and is dropped if the window is destroyed first. KeepAboveOwner
 * filters the owner's events only for as long as it lives.
 */
#include "toolkit/widgets/keepabove.h"

#include <QEvent>
#include <QWidget>

namespace toolkit {

void raiseAndActivateLater(QWidget *window)
{
    QMetaObject::invokeMethod(
        window,
        [window] {
            if (!window->isVisible())
                return;
            window->raise();
            window->activateWindow();
        },
        Qt::QueuedConnection);
}

KeepAboveOwner::KeepAboveOwner(QWidget *window, QWidget *owner) : window_(window), owner_(owner)
{
    if (owner_)
        owner_->installEventFilter(this);
}

KeepAboveOwner::~KeepAboveOwner()
{
    if (owner_)
        owner_->removeEventFilter(this);
}

bool KeepAboveOwner::eventFilter(QObject *watched, QEvent *event)
{
    // WinIdChange marks a newly made native window for the owner; the window QPointer becomes null
    // once the window is deleted.
    if (watched == owner_ && window_ &&
        (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show))
        raiseAndActivateLater(window_);
    // The event is never consumed, so the owner handles it as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace toolkit
