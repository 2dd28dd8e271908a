#pragma once
// A control's background colour, as the Color property of the classic controls sets it.

#include "toolkit/core/colors.h"

class QWidget;

namespace toolkit {

// Paints the control's background (edit area, list area, closed combo box) in the colour,
// in every state, so that the colour shows the same focused, unfocused and disabled.
void applyControlColor(QWidget *control, TColor color);

} // namespace toolkit
