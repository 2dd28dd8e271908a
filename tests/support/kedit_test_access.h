#pragma once
// The tests' one way into state of the edit field that the user's steps do not set alone
// and that it does not publish: the caret it remembers (for entering with cfPosition and
// for a failed check on leaving), the colour it shows without the focus, where its own
// painting puts the text, whether it holds the focus as it counts it, and the character
// sets and separator it derives from its settings. TKEdit names this struct as its friend.

#include "controls/k_edit.h"

struct TKEditTestAccess {
    static int rememberedCaret(const TKEdit &edit) { return edit.FOldSelStart; }
    // As if an earlier visit had left the caret there.
    static void setRememberedCaret(TKEdit &edit, int caret) { edit.FOldSelStart = caret; }
    static toolkit::TColor normalColor(const TKEdit &edit) { return edit.FColorNormal; }
    static Qt::Alignment paintedAlignment(const TKEdit &edit) { return edit.FAlignment; }
    static bool focused(const TKEdit &edit) { return edit.FFocused; }
    // What a number field takes, and its own decimal separator (none before loading).
    static const K_Edit::CharSet &allowedChars(const TKEdit &edit)
    {
        return edit.m_entry.allowedChars;
    }
    static QChar decimalSeparator(const TKEdit &edit) { return edit.m_entry.decimalSeparator; }
    // What a mask field takes, and a string field's filter.
    static const K_Edit::CharSet &maskChars(const TKEdit &edit) { return edit.m_entry.maskChars; }
    static const K_Edit::CharSet &filterChars(const TKEdit &edit)
    {
        return edit.m_entry.filterChars;
    }
};
