// Implements k_edit.h: the edit field's key-down and character steps and its focus moves.

#include "k_edit.h"

#include "engines/combo_items.h"
#include "engines/mask_engine.h"
#include "engines/number_text.h"
#include "toolkit/core/locale.h"
#include "toolkit/input/focus.h"

using namespace K_Edit;
namespace vk = toolkit::vk;

void TKEdit::moveFocus(bool forward)
{
    QWidget *neighbour = forward ? FocusControl->getDown() : FocusControl->getUp();
    if (neighbour && neighbour->isEnabled() && neighbour->isVisible())
        neighbour->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    else
        toolkit::SelectNextControl(this, forward);
}

namespace {

// The classic shortcut code of a key with its modifiers; 0 for a key code above 255.
int shortCutOf(quint16 key, toolkit::ShiftState shift)
{
    if (key > 255)
        return 0;
    int code = key;
    if (shift & toolkit::ssShift)
        code |= 0x2000;
    if (shift & toolkit::ssCtrl)
        code |= 0x4000;
    if (shift & toolkit::ssAlt)
        code |= 0x8000;
    return code;
}

} // namespace

void TKEdit::applyMaskKey(QChar &key)
{
    QString t = text();
    int pos = SelStart();
    ApplyMaskKey(key, t, pos, MaskEdit->getMaskDelShift(), MaskEdit->getMask(), SelText());
    setText(t);
    setSelStart(pos);
}

void TKEdit::KeyDown(quint16 &key, toolkit::ShiftState shift)
{
    if (KeyFirstInherited)
        toolkit::EditBase::KeyDown(key, shift);

    // Modifiers do not count for moving: Shift+Down moves like Down.
    bool next = false, previous = false;
    if (KeyLikeTab & keyDownUp) {
        next = key == vk::Down;
        previous = key == vk::Up;
    }
    const bool shiftInsert = key == vk::Insert && shift == toolkit::ssShift;
    const bool deleting = key == vk::Back || key == vk::Delete;
    switch (EditType) {
    case teString: {
        // Only the caret position counts, not the length of a selection.
        const auto exit = StringEdit->getExitString();
        if ((exit == esLeft || exit == esLeftRight) && key == vk::Left && SelStart() == 0)
            previous = true;
        if ((exit == esRight || exit == esLeftRight) && key == vk::Right &&
            SelStart() == text().size())
            next = true;
        break;
    }
    case teMask:
        // A paste could break the mask; Backspace and Delete (with any modifiers) go
        // through the mask, which never deletes a literal.
        if (shiftInsert) {
            key = 0;
            shift = 0;
        } else if (deleting) {
            QChar maskKey(key == vk::Back ? MaskKeyBackspace : MaskKeyDelete);
            applyMaskKey(maskKey);
            key = 0;
        }
        break;
    case teComboBox:
        if (shiftInsert) {
            key = 0;
            return;
        }
        if (deleting && !ComboBox->getOffDelKey()) {
            setText(QString());
            key = 0;
            return;
        }
        break;
    default:
        break;
    }

    if (next || previous) {
        moveFocus(next);
        key = 0;
        return;
    }

    // The side button's shortcut clicks it, and the key goes on to the edit.
    if (ButtonVisible && ButtonShortCut != 0 && shortCutOf(key, shift) == ButtonShortCut)
        ButtonClick();

    if (!KeyFirstInherited)
        toolkit::EditBase::KeyDown(key, shift);
}

void TKEdit::KeyPress(QChar &key)
{
    if (KeyFirstInherited)
        toolkit::EditBase::KeyPress(key);

    if (key == QChar(13) && (KeyLikeTab & keyEnter)) {
        toolkit::SelectNextControl(this, true);
        key = QChar(0);
        return;
    }

    // The string filter, also in masks; control characters always pass it.
    const auto filter = [this](QChar &k) {
        if (StringEdit->getFiltrUse() && k.unicode() >= 32 && !m_entry.filterChars.contains(k))
            k = QChar(0);
    };
    switch (EditType) {
    case teString:
        filter(key);
        break;
    case teMask:
        filter(key);
        if (!m_entry.maskChars.contains(key)) {
            key = QChar(0);
            return;
        }
        // The mask places the digit itself, also in a read-only field.
        applyMaskKey(key);
        break;
    case teComboBox:
        // The key goes on: the field is read-only, so the edit does not insert it.
        if (ComboBox->getItemActionKey()) {
            const QString found = ComboItemByKey(ComboBox->getItems(), text(), key);
            if (found != text())
                setText(found);
        }
        break;
    default:
        break;
    }

    // Backspace always passes a number field.
    if (isNumberType(EditType) && key != QChar(8)) {
        const CharSet &allowed = m_entry.allowedChars;
        const bool refused =
            !allowed.contains(key) ||
            (allowed.contains(m_entry.decimalSeparator) &&
             RejectSeparatorKey(text(), SelStart(), key)) ||
            (allowed.contains(QLatin1Char('-')) && RejectMinusKey(text(), SelStart(), key));
        if (refused) {
            key = QChar(0);
            return;
        }
    }

    switch (CaseMode) {
    case cmProperCase: {
        // Upper case at the start and after a space; otherwise as typed.
        const int at = SelStart();
        if (at == 0 || text().at(at - 1) == QLatin1Char(' '))
            key = toolkit::Locale::upper(key);
        break;
    }
    case cmLowerCase:
        key = toolkit::Locale::lower(key);
        break;
    case cmUpperCase:
        key = toolkit::Locale::upper(key);
        break;
    case cmNormal:
        break;
    }

    if (!KeyFirstInherited)
        toolkit::EditBase::KeyPress(key);
}

void TKEdit::DefaultKeyDown(quint16 key, toolkit::ShiftState shift)
{
    // Outside a string field Ctrl+Delete deletes as Delete does there: a number has no
    // words, and a mask or choice field has its own Delete.
    if (key == vk::Delete && EditType != teString)
        shift &= ~toolkit::ssCtrl;
    toolkit::EditBase::DefaultKeyDown(key, shift);
}

void TKEdit::DefaultChar(QChar key, toolkit::ShiftState shift)
{
    // And Ctrl+Backspace as Backspace.
    if (key == QChar(8) && EditType != teString)
        shift &= ~toolkit::ssCtrl;
    toolkit::EditBase::DefaultChar(key, shift);
}

void TKEdit::CharPreStep(QChar &key)
{
    // What a failed check on leaving puts back: the text and caret before this character.
    if (EditType == teMask || isNumberType(EditType)) {
        FOldText = text();
        FOldSelStart = SelStart();
    }
    if (EditType == teMask) {
        // Backspace acts in the key-down step; "." is no digit.
        if (key == QChar(8) || key == QLatin1Char('.'))
            key = QChar(0);
    } else if (isNumberType(EditType)) {
        // Either separator types the field's own.
        const QChar own = m_entry.decimalSeparator;
        const QChar other = own == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        if (key == other && m_entry.allowedChars.contains(key))
            key = own;
    }
}
