#pragma once
// What the toolkit's edit and list controls show an assistive technology, through
// QAccessible (the window and the event filter are in toolkit/widgets/accessibility.h):
//   - an edit (EditBase and what derives from it) is an editable text whose value and text
//     are EditBase::accessibleText(), what the user sees in it. While that is the text
//     being edited, the caret and the selection are the edit's; otherwise the caret stands
//     at 0 and nothing is selected. Its name is its accessible name, else its label's
//     text; a label whose buddy it is labels it;
//   - a list box (ListBoxBase) is a list of its rows, each row an item named by its text,
//     selected and focused as the list's; the list's value is the current row's text, its
//     name its accessible name, else its label's text, and its label labels it (Qt's own
//     list has neither).
// installInputAccessibility() installs them once (with the window's part); the bases'
// constructors call it.

namespace toolkit {

void installInputAccessibility();

} // namespace toolkit
