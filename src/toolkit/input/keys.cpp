/*
 * Turns Qt key events into the virtual-key codes, shift states and characters of the key steps,
 * and drives those steps for one control. runKeyPress runs the window's dialog keys, then the
 * preview, KeyDown and DefaultKeyDown on the virtual key, then CharPreStep, the preview, KeyPress
 * and DefaultChar on the character; runKeyRelease runs only KeyUp. Key and character go by
 * reference, so a step that sets them to 0 or null skips the steps after it.
 */
#include "toolkit/input/keys.h"

#include "toolkit/core/keypreview.h"
#include "toolkit/widgets/dialogbuttons.h"
#include "toolkit/widgets/guard.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace toolkit {

namespace {

struct KeyPair {
    int qt;
    quint16 vk;
};

// Searched front to back by virtualKey and qtKey, so where two Qt keys share a code the first wins
// on the way back: vk::Tab gives Qt::Key_Tab, not Key_Backtab, and vk::Return gives Key_Return.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vk::Back},
    {Qt::Key_Tab, vk::Tab},
    {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Return, vk::Return},
    {Qt::Key_Enter, vk::Return},
    {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control},
    {Qt::Key_Alt, vk::Menu},
    {Qt::Key_Escape, vk::Escape},
    {Qt::Key_Space, vk::Space},
    {Qt::Key_PageUp, vk::Prior},
    {Qt::Key_PageDown, vk::Next},
    {Qt::Key_End, vk::End},
    {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left},
    {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},
    {Qt::Key_Down, vk::Down},
    {Qt::Key_Insert, vk::Insert},
    {Qt::Key_Delete, vk::Delete},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Print, 44},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Plus, 187},
    {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

} // namespace

quint16 virtualKey(const QKeyEvent *event)
{
    const int key = event->key();
    // Qt's codes for digits and letters are their ASCII codes; a letter has its upper-case code
    // whether or not Shift is down.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<quint16>(key); // the same codes as the virtual keys
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<quint16>(vk::F1 + (key - Qt::Key_F1));
    for (const auto &pair : kKeys) {
        if (pair.qt == key)
            return pair.vk;
    }
    // 0 means no code, and runKeyPress and runKeyRelease then skip every key-down and key-up step.
    return 0;
}

int qtKey(quint16 code)
{
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return code;
    if (code >= vk::F1 && code < vk::F1 + 24)
        return Qt::Key_F1 + (code - vk::F1);
    for (const auto &pair : kKeys) {
        if (pair.vk == code)
            return pair.qt;
    }
    return 0;
}

ShiftState shiftState(Qt::KeyboardModifiers modifiers)
{
    // Only Shift, Ctrl and Alt carry over; Qt's Meta and keypad modifiers are dropped.
    ShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

Qt::KeyboardModifiers qtModifiers(ShiftState shift)
{
    Qt::KeyboardModifiers m;
    if (shift & ssShift)
        m |= Qt::ShiftModifier;
    if (shift & ssCtrl)
        m |= Qt::ControlModifier;
    if (shift & ssAlt)
        m |= Qt::AltModifier;
    return m;
}

std::optional<QChar> keyCharacter(const QKeyEvent *event)
{
    const auto mods = event->modifiers();
    // Checked first, so Alt+Backspace or Alt+Enter gives no character either.
    if (mods & Qt::AltModifier)
        return std::nullopt; // Alt combinations are menu keys, not characters
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
        return QChar(9);
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    // Reached after the named keys, so Ctrl+Backspace still gives #8 and Ctrl+Enter gives #13. A
    // Ctrl+letter gives its place in the alphabet: Ctrl+C is 'C' - 'A' + 1 = 3. Ctrl with any
    // other key gives none.
    if (mods & Qt::ControlModifier) {
        const int key = event->key();
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(key - Qt::Key_A + 1);
        return std::nullopt;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return std::nullopt;
    const QChar c = text.at(0);
    // Control characters in the event's text are dropped; they come only from the cases above.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return std::nullopt;
    return c;
}

bool handleDialogKey(QWidget *control, const QKeyEvent *event)
{
    const int key = event->key();
    // Shift does not stop a dialog key; Ctrl or Alt does.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool escape = key == Qt::Key_Escape;
    if (!enter && !escape)
        return false;
    QPushButton *button =
        dialogButton(control->window(), enter ? DialogButton::Default : DialogButton::Cancel,
                     ButtonSearch::UsableOnly);
    // Without a usable button the key goes on through the control's own steps.
    if (!button)
        return false;
    button->click();
    return true;
}

void KeySteps::KeyDown(quint16 &key, ShiftState shift)
{
    OnKeyDown(m_self, key, shift);
}
void KeySteps::KeyPress(QChar &key)
{
    OnKeyPress(m_self, key);
}
void KeySteps::KeyUp(quint16 &key, ShiftState shift)
{
    OnKeyUp(m_self, key, shift);
}

void KeySteps::runKeyPress(QKeyEvent *event)
{
    // Accepted before the steps run, so Qt does not pass the key on to the parent widget, whatever
    // the steps do.
    event->accept();
    Guard([&] {
        if (handleDialogKey(m_self, event))
            return;
        auto *preview = dynamic_cast<KeyPreviewTarget *>(m_self->window());
        const bool previewActive = preview && preview->keyPreviewActive();
        const ShiftState shift = shiftState(event->modifiers());
        // Taken from the event before the key-down steps, so clearing the key there does not stop
        // the character step.
        const std::optional<QChar> character = keyCharacter(event);

        quint16 key = virtualKey(event);
        if (key != 0 && previewActive)
            preview->previewKeyDown(key, shift);
        if (key != 0)
            KeyDown(key, shift);
        if (key != 0)
            DefaultKeyDown(key, shift);

        if (!character)
            return;
        QChar c = *character;
        // CharPreStep may replace the character or null it; a null character skips the preview,
        // KeyPress and DefaultChar.
        CharPreStep(c);
        if (!c.isNull() && previewActive)
            preview->previewKeyPress(c);
        if (!c.isNull())
            KeyPress(c);
        if (!c.isNull())
            DefaultChar(c, shift);
    });
}

void KeySteps::runKeyRelease(QKeyEvent *event)
{
    event->accept();
    Guard([&] {
        quint16 key = virtualKey(event);
        if (key != 0)
            KeyUp(key, shiftState(event->modifiers()));
    });
}

} // namespace toolkit
