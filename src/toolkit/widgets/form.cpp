#include "toolkit/widgets/form.h"

#include "toolkit/widgets/accessibility.h"
#include "toolkit/widgets/dialogbuttons.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/keepabove.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

namespace toolkit {

namespace {
QPointer<Form> &mainFormSlot()
{
    static QPointer<Form> form;
    return form;
}
} // namespace

Form::Form(QWidget *parent) : QDialog(parent)
{
    installWindowAccessibility();
    if (!mainFormSlot())
        mainFormSlot() = this;
    updateWindowFlags();
}

Form::~Form() = default;

Form *Form::mainForm()
{
    return mainFormSlot();
}

void Form::setBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    updateWindowFlags();
}

void Form::setBorderIcons(TBorderIcons icons)
{
    m_borderIcons = icons;
    updateWindowFlags();
}

void Form::updateWindowFlags()
{
    const bool visible = isVisible();
    Qt::WindowFlags flags;
    switch (m_borderStyle) {
    case bsNone:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case bsDialog:
        flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsToolWindow:
        flags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsSizeToolWin:
        flags = Qt::Tool;
        break;
    case bsSingle:
        flags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsSizeable:
        flags = Qt::Window;
        break;
    }
    if (m_borderStyle != bsNone) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_borderIcons & biSystemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // A dialog frame has no minimise and maximise boxes whatever the icons say.
            const bool dialogFrame = m_borderStyle == bsDialog || m_borderStyle == bsToolWindow ||
                                     m_borderStyle == bsSizeToolWin;
            if (!dialogFrame && (m_borderIcons & biMinimize))
                flags |= Qt::WindowMinimizeButtonHint;
            if (!dialogFrame && (m_borderIcons & biMaximize))
                flags |= Qt::WindowMaximizeButtonHint;
            if (m_borderIcons & biHelp)
                flags |= Qt::WindowContextHelpButtonHint;
        }
    }
    setWindowFlags(flags);
    if (visible)
        show();
}

QPushButton *Form::defaultButton() const
{
    return dialogButton(this, DialogButton::Default);
}

QPushButton *Form::cancelButton() const
{
    return dialogButton(this, DialogButton::Cancel);
}

int Form::exec()
{
    ++m_modalDepth;
    const auto leave = qScopeGuard([this] { --m_modalDepth; });
    const KeepAboveOwner keepAbove(this, parentWidget() ? parentWidget()->window() : nullptr);
    return QDialog::exec();
}

void Form::done(int result)
{
    if (isVisible() && !m_closing) {
        m_closing = true;
        const auto leave = qScopeGuard([this] { m_closing = false; });
        Guard([this] { OnClose(this); });
    }
    QDialog::done(result);
}

void Form::DoCreate()
{
    if (m_created)
        return;
    m_created = true;
    Guard([this] { OnCreate(this); });
}

void Form::DoDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    Guard([this] { OnDestroy(this); });
}

void Form::previewKeyDown(quint16 &key, ShiftState shift)
{
    OnKeyDown(this, key, shift);
}

void Form::previewKeyPress(QChar &key)
{
    OnKeyPress(this, key);
}

void Form::setVisible(bool visible)
{
    if (visible && !isVisible())
        placeByPosition();
    QDialog::setVisible(visible);
}

void Form::placeByPosition()
{
    // The native window, made now, tells the frame it will have where the platform draws
    // it (Wayland's decorations); a window manager's frame is known only once shown, and
    // showEvent() looks again then.
    if (!testAttribute(Qt::WA_WState_Created))
        create();
    QRect area;
    switch (m_position) {
    case poScreenCenter:
        if (QScreen *screen = this->screen())
            area = screen->geometry();
        break;
    case poDesktopCenter:
        if (QScreen *screen = this->screen())
            area = screen->virtualGeometry();
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        QWidget *owner = m_position == poOwnerFormCenter && parentWidget()
                             ? parentWidget()->window()
                             : mainForm();
        if (owner && owner != this && owner->isVisible())
            area = owner->frameGeometry();
        else if (QScreen *screen = this->screen())
            area = screen->geometry();
        break;
    }
    default:
        break; // the form's own place
    }
    QSize outer = frameGeometry().size();
    QPoint place = pos();
    if (!area.isEmpty())
        place = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // The window opens whole on the screen's available area (no panel or dock over it),
    // whatever the form's place or size says: smaller where the area is smaller (a screen
    // at a large scale), and moved onto it where the place would put a part off it.
    QScreen *screen = QGuiApplication::screenAt(place + QPoint(outer.width(), outer.height()) / 2);
    if (!screen)
        screen = this->screen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QSize frame = outer - size();
        if (outer.width() > available.width() || outer.height() > available.height()) {
            outer = outer.boundedTo(available.size());
            resize((outer - frame).expandedTo(minimumSize()));
        }
        place.setX(qBound(available.left(), place.x(),
                          qMax(available.left(), available.right() + 1 - outer.width())));
        place.setY(qBound(available.top(), place.y(),
                          qMax(available.top(), available.bottom() + 1 - outer.height())));
    }
    move(place);
}

bool Form::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Guard([this] { OnActivate(this); });
    return QDialog::event(event);
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // A modal form belongs above its owner also where no window manager keeps it there.
    if (m_modalDepth > 0)
        raiseAndActivateLater(this);
    // The show event comes before the window is on the screen. The show handler runs once
    // it is there, so that a window the handler opens (a modal dialog) comes above it.
    QMetaObject::invokeMethod(
        this, [this] { Guard([this] { OnShow(this); }); }, Qt::QueuedConnection);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Escape is the cancel button's key; a form without one stays open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        QPushButton *cancel = cancelButton();
        if (cancel && cancel->isVisible() && cancel->isEnabled())
            cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace toolkit
