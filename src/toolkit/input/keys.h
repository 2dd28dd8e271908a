#pragma once
// The key steps our controls go through, in the order of a classic Windows dialog: the
// window's dialog keys, its key preview, the key-down step, the character step. The order
// and what consumes a key are described once, in docs/architecture.md ("How a key
// travels"); runKeyPress is where they run.

#include "toolkit/core/component.h"

#include <QChar>
#include <optional>

class QKeyEvent;
class QWidget;

namespace toolkit {

// Virtual-key codes.
namespace vk {
constexpr quint16 Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
                  Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38,
                  Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F4 = 115;
}

quint16 virtualKey(const QKeyEvent *event);
int qtKey(quint16 virtualKey); // Qt::Key for a virtual-key code, 0 when there is none
ShiftState shiftState(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(ShiftState shift);

// The character a key press gives to the character step, or none (Delete, arrows, Alt+…).
// Control characters included: Backspace #8, Enter #13, Escape #27, Ctrl+letter #1..#26.
std::optional<QChar> keyCharacter(const QKeyEvent *event);

// Enter and Escape as the window's dialog keys: presses the default or cancel button of
// the control's window, the push button whose property "Default" or "Cancel" is set (the
// form reader sets them). Returns true when the key was used there.
bool handleDialogKey(QWidget *control, const QKeyEvent *event);

// The key steps of one control. Our control bases derive from it and pass their key events
// to runKeyPress / runKeyRelease.
class KeySteps {
public:
    virtual ~KeySteps() = default;

    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
    KeyEvent OnKeyUp;

    // The inherited steps: they call the owner's handlers.
    virtual void KeyDown(quint16 &key, ShiftState shift);
    virtual void KeyPress(QChar &key);
    virtual void KeyUp(quint16 &key, ShiftState shift);

protected:
    explicit KeySteps(QWidget *self) : m_self(self) {}

    // The control's own character handling that runs before the window and KeyPress see it.
    virtual void CharPreStep(QChar &key) { Q_UNUSED(key); }
    // The platform control's own actions for a key that nobody consumed. The character's
    // action gets the modifiers of its key too: Ctrl+Z and Ctrl+Shift+Z give the same #26.
    virtual void DefaultKeyDown(quint16 key, ShiftState shift) = 0;
    virtual void DefaultChar(QChar key, ShiftState shift) = 0;

    void runKeyPress(QKeyEvent *event);
    void runKeyRelease(QKeyEvent *event);

private:
    QWidget *m_self;
};

} // namespace toolkit
