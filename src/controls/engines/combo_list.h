#pragma once
// Where a choice field's drop-down list opens, how many rows it shows and which row is
// chosen when it comes up. Screen coordinates; the field's client area lies inside its
// 2-pixel border.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace K_Edit {

// DropDownCount as the list uses it: a count below 1 or above 20 becomes 6.
int ComboDropDownCount(int dropDownCount);

// What the list's window is placed by.
struct ComboListLayout {
    QPoint clientOrigin;    // screen position of the top-left corner of the field's client area
    QSize field;            // the field's outer width and height
    int widestRow = 0;      // width of the widest row text in the list's font
    int rowCount = 0;       // rows in the list
    int dropDownCount = 8;  // as ComboDropDownCount gives it
    int fontPointSize = 8;  // size of the list's font in points
    int workAreaBottom = 0; // the first screen line below the work area
};

// The list's window, in this order: under the field, from its left edge and one pixel above
// its bottom edge, as wide as the field; grown to the left up to widestRow + 16 pixels (its
// right edge 5 pixels right of the field's) when a row is wider than the field; its left
// edge at 2 when it would lie left of the screen; min(rowCount, dropDownCount) rows of
// fontPointSize + 5 pixels and 10 pixels of frame high; and above the field when it would
// reach below the work area. No other screen edge is looked at.
QRect ComboListBounds(const ComboListLayout &layout);

// The row chosen when the list comes up, for a field with the text `text`: the first row
// whose shown text or value is the text exactly (case counts); row 0 when there is none or
// the text is empty; -1 when the list has no rows. rows and values are in list order.
int ComboPreselectedRow(const QStringList &rows, const QStringList &values, const QString &text);

} // namespace K_Edit
