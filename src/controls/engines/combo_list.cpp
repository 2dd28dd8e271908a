/*
 * Works out where a choice field's drop-down list opens, how many rows it shows and which row it
 * selects first, all from plain inputs and without any widget calls.
 */
#include "combo_list.h"

#include <algorithm>

namespace K_Edit {

int ComboDropDownCount(int dropDownCount)
{
    return dropDownCount < 1 || dropDownCount > 20 ? 6 : dropDownCount;
}

QRect ComboListBounds(const ComboListLayout &layout)
{
    const int fieldHeight = layout.field.height();
    int left = layout.clientOrigin.x() - 2;
    int top = layout.clientOrigin.y() + fieldHeight - 3;
    int width = layout.field.width();
    if (width < layout.widestRow) {
        // The list grows to the left. For a 100-pixel field and a 150-pixel widest row, left moves
        // 61 pixels back and width becomes 166.
        left = left + width - layout.widestRow - 11;
        width = layout.widestRow + 16;
    }
    if (left < 0)
        left = 2;
    const int rows = std::max(0, std::min(layout.rowCount, layout.dropDownCount));
    const int height = rows * (layout.fontPointSize + 5) + 10;
    // Moving above the field puts the list's top at clientOrigin.y() - 3 - height.
    if (top + height > layout.workAreaBottom)
        top = top - height - fieldHeight;
    return QRect(left, top, width, height);
}

int ComboPreselectedRow(const QStringList &rows, const QStringList &values, const QString &text)
{
    if (rows.isEmpty())
        return -1;
    if (!text.isEmpty()) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i) == text || (i < values.size() && values.at(i) == text))
                return int(i);
        }
    }
    return 0;
}

} // namespace K_Edit
