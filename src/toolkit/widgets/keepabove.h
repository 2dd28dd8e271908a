#pragma once
// Keeping a modal window above its owner also where no window manager keeps dialogs above
// their owners: the owner's native window can be made anew while the modal window is open
// (a web view switches it to another kind of surface at its first showing), and the new
// one would then cover the modal window and take the keyboard.

#include <QObject>
#include <QPointer>

class QWidget;

namespace toolkit {

// Raises the window and makes it the active window once the events at hand are handled;
// nothing when it is hidden or gone by then.
void raiseAndActivateLater(QWidget *window);

// While it lives, the window is raised and activated again each time its owner's native
// window is made anew or the owner is shown again.
class KeepAboveOwner final : public QObject {
public:
    KeepAboveOwner(QWidget *window, QWidget *owner);
    ~KeepAboveOwner() override;
    KeepAboveOwner(const KeepAboveOwner &) = delete;
    KeepAboveOwner &operator=(const KeepAboveOwner &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> owner_;
};

} // namespace toolkit
