#pragma once
// Controls aligned to an edge of their parent, placed as the classic toolkit places them:
// in the parent's client area, the top ones from the top (in creation order), then the
// bottom ones from the bottom, the left ones, the right ones, and a client-aligned control
// fills what is left. Aligned controls keep their height (top, bottom) or width (left,
// right). This is done again each time the parent is resized or an aligned control is
// shown, hidden or resized; controls that are not aligned keep their place.

class QWidget;

namespace toolkit {

enum class Align { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Aligns the control in its parent (and keeps the parent's aligned controls placed).
void setAlign(QWidget *control, Align align);
Align alignOf(const QWidget *control);

// Places the aligned controls of the parent now.
void realign(QWidget *parent);

} // namespace toolkit
