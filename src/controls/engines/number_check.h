#pragma once
// The checks a number field makes when it is left, after its text has been read back into
// Value: the text is a number, its sign fits NumberArea, and it lies within ValueMin and
// ValueMax. Each failure has its own message for the user.

#include "edit_types.h"
#include "toolkit/core/currency.h"

#include <QString>
#include <optional>

namespace K_Edit {

// Message with its first "%%" replaced by text; a message without one is returned as it is.
QString FillMessageText(const QString &text, const QString &message);

struct NumberRules {
    CharSet allowedChars; // the characters the number is read from
    TNumberArea area = naUnspecified;
    toolkit::Currency valueMin;
    toolkit::Currency valueMax;
};

// The message of the first check that the field's text fails, or nothing when it passes.
// The text is reduced to rules.allowedChars and read with the decimal separator; so a
// pasted "-5" in a field that allows no "-" is checked as 5. The sign messages show the
// value in the "%n" format (two decimals, the thousands separator); the bounds are shown
// in the general format.
//
// A bound of 0 counts only when the other bound lies on the far side of 0: both 0 is no
// range, ValueMin 0 with ValueMax 100 admits 0 to 100, ValueMin -50 with ValueMax 0 admits
// -50 to 0, ValueMax 0 with ValueMin above 0 has no upper bound.
std::optional<QString> CheckNumber(const QString &text, const NumberRules &rules, QChar separator,
                                   QChar thousands);

} // namespace K_Edit
