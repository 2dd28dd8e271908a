#pragma once
// The tests' one way into state of the edit field that the user's steps do not set alone:
// the caret it remembers (for entering with cfPosition and for a failed check on leaving)
// and the colour it shows without the focus. TKEdit names this struct as its friend.

#include "controls/k_edit.h"

struct TKEditTestAccess {
    static int rememberedCaret(const TKEdit &edit) { return edit.FOldSelStart; }
    // As if an earlier visit had left the caret there.
    static void setRememberedCaret(TKEdit &edit, int caret) { edit.FOldSelStart = caret; }
    static toolkit::TColor normalColor(const TKEdit &edit) { return edit.FColorNormal; }
};
