#pragma once
// The number text of a currency, float or integer field: key checks while typing, the
// canonical form written on leaving, the text the Value setter writes, and the reading of
// Value back from the text when the field is left.
//
// The number text is an optional "-" in the first place, digits and at most one decimal
// separator. It never holds digit grouping or the currency text; those are only painted.

#include "edit_types.h"
#include "toolkit/core/currency.h"

#include <QString>

namespace K_Edit {

// True when a typed "," or "." must be refused: the text already holds a separator (of
// either kind), or the caret is at the start of a text that holds a "-". Other keys are
// never refused.
// The selection is not looked at.
bool RejectSeparatorKey(const QString &text, int selStart, QChar key);

// True when a typed "-" must be refused: the text already holds one, or the caret is not
// at the start. Other keys are never refused. The selection is not looked at.
bool RejectMinusKey(const QString &text, int selStart, QChar key);

// The characters of text that are in chars, in their order.
QString KeepAllowedChars(const QString &text, const CharSet &chars);

// Brings s to its canonical form: the "-" kept only for a value other than 0, leading
// zeros gone, exactly `decimal` fraction digits (cut, never rounded; padded with zeros),
// then zeros up to `decimalShow` digits. Characters other than digits and the first
// separator are dropped; with decimal 0 the fraction is cut off first. An empty s stays
// empty.
// Throws toolkit::ConvertError when no digit is left for the whole part ("-" alone, no
// digit at all), and toolkit::OverflowError when the number does not fit a Currency. s is
// left as it was when either is thrown.
void NormalizeNumberText(QString &s, QChar separator, int decimal, int decimalShow);

// The fraction cut to `decimal` digits behind the first separator (the separator too with
// decimal 0); never rounded, never padded. A text without the separator is returned as is.
QString CutFraction(const QString &text, QChar separator, int decimal);

// The text the Value setter writes: the general float format of the exact amount for
// teCurrency and teFloat (1234.5 gives "1234,5"; 15 significant digits, a tie at the 16th
// away from zero), the value rounded to a whole number with a half to the even
// neighbour for teInteger. For the other edit types the result is a null QString: the
// setter leaves their text alone.
QString ValueToText(toolkit::Currency value, TTypeEdit type, QChar separator);

// The setter's bounds: above a non-zero max gives max, then below a non-zero min gives min.
// A bound of 0 is no bound, whatever the other one is.
toolkit::Currency ClampValue(toolkit::Currency value, toolkit::Currency min, toolkit::Currency max);

// What leaving a number field reads from its text. `text` is the normalised text, to be
// written into the field. When `empty` is set the text is empty and Value becomes 0; else
// when `readable` is set Value becomes `value`; else (a number that does not fit) Value
// becomes ValueMin. All three go through the Value setter.
struct NumberReading {
    QString text;
    bool empty = false;
    bool readable = false;
    toolkit::Currency value;
};

// Both "," and "." count as the separator; only the first one survives. The text is
// normalised with the system separator (decimal and decimalShow are 0 for teInteger) and
// read back with "." through a double. Throws what NormalizeNumberText throws; the field
// then keeps its text and Value.
NumberReading ReadNumberOnExit(const QString &fieldText, QChar systemSeparator, int decimal,
                               int decimalShow);

// The characters a number may be typed with: the digits; "," and "." for teCurrency and
// teFloat with decimal above 0; "-" when either bound is below 0 or both are 0, taken away
// by naOnlyPositive and naPositive and given by naOnlyNegative and naNegative. Empty for
// the other edit types.
CharSet AllowedNumberChars(TTypeEdit type, int decimal, toolkit::Currency valueMin,
                           toolkit::Currency valueMax, TNumberArea area);

} // namespace K_Edit
