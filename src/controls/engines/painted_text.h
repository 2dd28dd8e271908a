#pragma once
// What an edit field paints itself while it does not have the focus: its number text with
// digit groups and the currency text, and where that text starts. The field's own text
// never holds either; they exist only on the screen.

#include "edit_types.h"

#include <QString>

namespace K_Edit {

// The number text s for display: groups of groupSize digits, from the right, with sep
// between them (a leading "-" stays in front of the first group), then the decimal
// separator dec and at most `decimals` of the digits behind it. Missing decimals are not
// padded. With groupSize 0 the text is not grouped and not cut; with decimals 0 the
// separator and up to the nine characters after it go.
QString GroupDigits(const QString &s, QChar sep, QChar dec, int groupSize, int decimals);

// The settings of a field that its painted text depends on.
struct PaintedNumber {
    TTypeEdit type = teString;
    QChar space{' '};
    QChar decimalSeparator{','};
    int numberCount = 3;
    int decimalShow = 2;
    QString currText;
    bool currTextShow = true;
    TCurrencyPos currPosition = ncCurr_Right;
    QChar passwordChar; // null: the text is shown
};

// The text an unfocused field paints: GroupDigits with the field's settings (no decimals
// for teInteger); for a non-empty teCurrency text the currency text beside it by
// currPosition (with or without a space); then every character turned into the password
// character when there is one.
QString PaintedText(const QString &text, const PaintedNumber &settings);

// The left edge of a painted text of width textWidth in a client area clientWidth wide,
// with the text offset x: x when left-aligned, clientWidth - textWidth - x - 1 when
// right-aligned, half the free width (rounded toward zero) when centred.
int PaintedTextLeft(Qt::Alignment alignment, int clientWidth, int textWidth, int x);

} // namespace K_Edit
