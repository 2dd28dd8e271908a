#pragma once
// What the toolkit's control bases (the edit, the list box and the combo box) share around
// their Qt widget: its key events go through the key steps (keys.h), its Color paints the
// control's field in every state (controlcolor.h), and its focus events run the control's
// enter and exit steps when FocusSteps (focus.h) counts them. The steps themselves, in
// their order, are described in docs/architecture.md ("How a key travels"). Every step runs
// inside Guard. A base derives from InputControl<its Qt widget> and declares the Color
// property itself, for the property system.

#include "toolkit/core/colors.h"
#include "toolkit/core/component.h"
#include "toolkit/input/controlcolor.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/keys.h"
#include "toolkit/widgets/accessibility.h"
#include "toolkit/widgets/guard.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace toolkit {

template <class Widget> class InputControl : public Widget, public Component, public KeySteps {
public:
    TColor color() const { return m_color; }
    void setColor(TColor color)
    {
        m_color = color;
        applyControlColor(this, color);
    }

protected:
    explicit InputControl(QWidget *parent) : Widget(parent), KeySteps(this)
    {
        applyControlColor(this, m_color);
    }

    // The control's enter steps: the focus came to it from another control of its window,
    // or with the window's first focus. The exit steps: it went on to another control.
    virtual void DoEnter() {}
    virtual void DoExit() {}

    // What a focus that counts runs on coming in: DoEnter, both for a new visit
    // (FocusSteps::Entry::Enter) and for the focus that a control asked back while it was
    // left (Entry::Return). The reason is Qt's reason of the focus event.
    virtual void FocusEntered(FocusSteps::Entry entry, Qt::FocusReason reason)
    {
        Q_UNUSED(entry);
        Q_UNUSED(reason);
        DoEnter();
    }
    // What runs on being left before DoExit (in a Guard of its own, so that DoExit runs
    // even when it fails).
    virtual void FocusLeft() {}

    void keyPressEvent(QKeyEvent *event) override { runKeyPress(event); }
    void keyReleaseEvent(QKeyEvent *event) override { runKeyRelease(event); }

    // The widget's own focus handling comes first; then the focus steps decide.
    void focusInEvent(QFocusEvent *event) override
    {
        Widget::focusInEvent(event);
        const FocusSteps::Entry entry = m_focusSteps.entering(event);
        if (entry == FocusSteps::Entry::None)
            return;
        const Qt::FocusReason reason = event->reason();
        // What entering does to the text shows the same value: no reader speaks it.
        QuietTextChanges quiet(this);
        Guard([&] { FocusEntered(entry, reason); });
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        Widget::focusOutEvent(event);
        if (!m_focusSteps.leaving(event))
            return;
        QuietTextChanges quiet(this);
        Guard([&] { FocusLeft(); });
        FocusSteps::ExitScope exiting(this);
        Guard([&] { DoExit(); });
    }

private:
    TColor m_color = clWindow;
    FocusSteps m_focusSteps{this};
};

} // namespace toolkit
