#include "k_box.h"

#include "toolkit/input/focus.h"

namespace K_Box {
bool CtrlDown = false;
}

namespace {

using toolkit::ShiftState;
namespace vk = toolkit::vk;

enum class Leave { Stay, Next, Previous };

// The steps both boxes share before they decide whether to leave: no handling without
// keyDownUp, Ctrl marks CtrlDown, Enter becomes Down. Returns false when the key needs
// nothing more than the inherited processing.
bool prepareKey(K_Box::TKeyLikeTab keyLikeTab, quint16 &key)
{
    if (!(keyLikeTab & K_Box::keyDownUp))
        return false;
    if (key == vk::Control) {
        K_Box::CtrlDown = true;
        return false;
    }
    if (key == vk::Return && (keyLikeTab & K_Box::keyEnter))
        key = vk::Down;
    return true;
}

// Leaving moves the focus as Tab or Shift+Tab would and consumes the key.
bool leave(QWidget *box, Leave where, quint16 &key)
{
    if (where == Leave::Stay)
        return false;
    toolkit::SelectNextControl(box, where == Leave::Next);
    key = 0;
    return true;
}

void clearCtrlOnRelease(quint16 key)
{
    if (key == vk::Control)
        K_Box::CtrlDown = false;
}

// The colours and events both boxes share.
template <class Box> void colourWhenLoaded(Box *box)
{
    if (box->testAttribute(Qt::WA_ForceDisabled))
        box->setColor(box->ColorOnDisabled);
}

template <class Box> void enter(Box *box)
{
    if (box->ColorOnFocusActive) {
        box->SavedColor = box->color();
        box->setColor(box->ColorOnFocus);
    }
    box->OnEnter(box);
}

template <class Box> void exit(Box *box)
{
    if (box->ColorOnFocusActive)
        box->setColor(box->SavedColor);
    box->OnExit(box);
}

} // namespace

// --- TKListBox -------------------------------------------------------------------------

TKListBox::TKListBox(QWidget *parent)
    : toolkit::ListBoxBase(parent), TKBoxSettings(K_Box::keyEnter | K_Box::keyDownUp, color())
{
}

void TKListBox::Loaded()
{
    toolkit::ListBoxBase::Loaded();
    colourWhenLoaded(this);
}

void TKListBox::DoEnter()
{
    enter(this);
}
void TKListBox::DoExit()
{
    exit(this);
}

void TKListBox::KeyDown(quint16 &key, ShiftState shift)
{
    if (prepareKey(m_keyLikeTab, key)) {
        const bool inLine = m_keyLikeTab & K_Box::keyInLine;
        const int last = count() - 1;
        Leave where = Leave::Stay;
        if (key == vk::Down && (K_Box::CtrlDown || (inLine && (last < 0 || currentRow() == last))))
            where = Leave::Next;
        else if (key == vk::Up && (K_Box::CtrlDown || (inLine && (last < 0 || currentRow() == 0))))
            where = Leave::Previous;
        if (leave(this, where, key))
            return;
    }
    toolkit::ListBoxBase::KeyDown(key, shift);
}

void TKListBox::KeyUp(quint16 &key, ShiftState shift)
{
    Q_UNUSED(shift);
    clearCtrlOnRelease(key);
}

// --- TKComboBox ------------------------------------------------------------------------

TKComboBox::TKComboBox(QWidget *parent)
    : toolkit::ComboBoxBase(parent),
      TKBoxSettings(K_Box::keyInLine | K_Box::keyEnter | K_Box::keyDownUp, color())
{
}

void TKComboBox::Loaded()
{
    toolkit::ComboBoxBase::Loaded();
    colourWhenLoaded(this);
}

void TKComboBox::DoEnter()
{
    enter(this);
}
void TKComboBox::DoExit()
{
    exit(this);
}

void TKComboBox::KeyDown(quint16 &key, ShiftState shift)
{
    if (prepareKey(m_keyLikeTab, key) && (key == vk::Down || key == vk::Up)) {
        // With keyInLine the plain arrows leave and Ctrl+arrow chooses; without, the reverse.
        const bool inLine = m_keyLikeTab & K_Box::keyInLine;
        if (inLine != K_Box::CtrlDown &&
            leave(this, key == vk::Down ? Leave::Next : Leave::Previous, key))
            return;
    }
    toolkit::ComboBoxBase::KeyDown(key, shift);
}

void TKComboBox::KeyUp(quint16 &key, ShiftState shift)
{
    Q_UNUSED(shift);
    clearCtrlOnRelease(key);
}
