/*
 * Wraps QLineEdit in the key and focus steps: every text change goes to Change inside Guard, the
 * Sel* properties map onto QLineEdit's caret and selection calls, and DefaultKeyDown and
 * DefaultChar carry out the editing keys that no handler consumed. In a read-only edit those keys
 * still move the caret and copy, but they never change the text.
 */
#include "toolkit/input/editbase.h"

#include "toolkit/input/accessibleinput.h"
#include "toolkit/widgets/guard.h"

#include <limits>

namespace toolkit {

EditBase::EditBase(QWidget *parent) : InputControl(parent)
{
    installInputAccessibility();
    // Every character comes through the key steps, composed ones included.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Goes through the override, so the Qt limit is the largest int from the start rather than
    // 32767.
    setMaxLength(0);
    connect(this, &QLineEdit::textChanged, this, [this] { Guard([this] { Change(); }); });
}

void EditBase::setMaxLength(int length)
{
    m_maxLength = length < 0 ? 0 : length;
    // Qt's own default of 32767 characters would cut a longer text that the program sets.
    QLineEdit::setMaxLength(m_maxLength == 0 ? std::numeric_limits<int>::max() : m_maxLength);
}

int EditBase::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void EditBase::setSelStart(int start)
{
    // Clamped to the text: 10 on a four-character text puts the caret at 4, and setting the caret
    // drops any selection.
    setCursorPosition(qBound(0, start, int(text().size())));
}

int EditBase::SelLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

void EditBase::setSelLength(int length)
{
    // The selection runs from SelStart and stops at the text's end: on "hello" with the caret at
    // 2, a length of 10 selects 3 characters.
    const int start = SelStart();
    if (length <= 0)
        setCursorPosition(start);
    else
        setSelection(start, qMin(length, int(text().size()) - start));
}

void EditBase::setSelText(const QString &text)
{
    insert(text);
}

void EditBase::DefaultKeyDown(quint16 key, ShiftState shift)
{
    const bool mark = shift & ssShift;
    const bool ctrl = shift & ssCtrl;
    switch (key) {
    case vk::Left:
        ctrl ? cursorWordBackward(mark) : cursorBackward(mark, 1);
        break;
    case vk::Right:
        ctrl ? cursorWordForward(mark) : cursorForward(mark, 1);
        break;
    case vk::Home:
        home(mark);
        break;
    case vk::End:
        end(mark);
        break;
    case vk::Delete:
        if (isReadOnly())
            break;
        if (mark)
            cut();
        else if (ctrl)
            deleteWord(true);
        else
            del();
        break;
    case vk::Insert:
        if (ctrl)
            copy();
        else if (mark && !isReadOnly())
            paste();
        break;
    case 'A':
        // Ctrl alone only: Ctrl+Shift+A and Ctrl+Alt+A do nothing here.
        if (ctrl && !mark && !(shift & ssAlt))
            selectAll();
        break;
    default:
        break;
    }
}

void EditBase::deleteWord(bool forward)
{
    // A selection goes as a whole, as with Backspace and Delete.
    if (!hasSelectedText()) {
        if (forward)
            cursorWordForward(true);
        else
            cursorWordBackward(true);
    }
    del();
}

void EditBase::DefaultChar(QChar key, ShiftState shift)
{
    const ushort code = key.unicode();
    if (code >= 0x20 && code != 0x7F) {
        if (!isReadOnly())
            insert(QString(key));
        return;
    }
    switch (code) {
    // Backspace comes as #8 with its modifiers; the other codes are Ctrl+letters from
    // keyCharacter, e.g. Ctrl+V gives 'V' - 'A' + 1 = 22.
    case 8:
        if (isReadOnly())
            break;
        if (shift & ssCtrl)
            deleteWord(false);
        else if (hasSelectedText())
            del();
        else
            backspace();
        break;
    case 22:
        if (!isReadOnly())
            paste();
        break;
    case 3:
        // Copying needs no write access, so it works in a read-only edit too.
        copy();
        break;
    case 24:
        if (!isReadOnly())
            cut();
        break;
    case 26:
        if (isReadOnly())
            break;
        if (shift & ssShift)
            redo();
        else
            undo();
        break;
    default:
        break;
    }
}

void EditBase::FocusEntered(FocusSteps::Entry entry, Qt::FocusReason reason)
{
    SetFocused(true);
    // SetFocused(true) runs for both kinds of entry; only a new visit reaches the select-all and
    // DoEnter.
    if (entry == FocusSteps::Entry::Return) {
        FocusReturned();
        return;
    }
    if (reason != Qt::MouseFocusReason)
        selectAll();
    DoEnter();
}

void EditBase::FocusLeft()
{
    // DoExit is not called here; InputControl's focusOutEvent runs it after this returns.
    SetFocused(false);
}

} // namespace toolkit
