// Where a choice field's list opens and which row it comes up on: ComboDropDownCount,
// ComboListBounds and ComboPreselectedRow with any field, screen and rows.
//
// Invariants: the count of rows is 1 to 20; the window is as wide as the field, or as its
// widest row and 16 pixels, its right edge never left of the field's (unless it was moved to
// the screen's left edge), its left edge never left of the screen; it is as high as its rows and
// frame, and lies right under the field or, near the bottom of the work area, right above it; the
// preselected row is a row of the list, the first one whose text or value is the field's text, else
// row 0. Nothing is thrown.

#include "fuzz_input.h"

#include "controls/engines/combo_list.h"

using namespace K_Edit;
using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    try {
        const int asked = data.ConsumeIntegralInRange<int>(-1000, 1000);
        const int count = ComboDropDownCount(asked);
        check(count >= 1 && count <= 20 && (count == asked || count == 6),
              "a count outside 1 to 20 becomes 6");

        // Screens and fields of any size a desktop can have.
        ComboListLayout layout;
        layout.clientOrigin = QPoint(data.ConsumeIntegralInRange<int>(-20000, 20000),
                                     data.ConsumeIntegralInRange<int>(-20000, 20000));
        layout.field = QSize(data.ConsumeIntegralInRange<int>(0, 5000),
                             data.ConsumeIntegralInRange<int>(0, 500));
        layout.widestRow = data.ConsumeIntegralInRange<int>(0, 10000);
        layout.rowCount = data.ConsumeIntegralInRange<int>(0, 100000);
        layout.dropDownCount = count;
        layout.fontPointSize = data.ConsumeIntegralInRange<int>(1, 72);
        layout.workAreaBottom = data.ConsumeIntegralInRange<int>(0, 20000);
        const QRect r = ComboListBounds(layout);
        const QString how = QStringLiteral("origin %1,%2 field %3x%4 widest %5 rows %6 count %7 "
                                           "pt %8 bottom %9 -> %10,%11 %12x%13")
                                .arg(layout.clientOrigin.x())
                                .arg(layout.clientOrigin.y())
                                .arg(layout.field.width())
                                .arg(layout.field.height())
                                .arg(layout.widestRow)
                                .arg(layout.rowCount)
                                .arg(count)
                                .arg(layout.fontPointSize)
                                .arg(layout.workAreaBottom)
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height());
        const int wanted =
            layout.widestRow > layout.field.width() ? layout.widestRow + 16 : layout.field.width();
        check(r.width() == wanted, "the window is as wide as the field or its widest row", how);
        check(r.x() >= 0, "the window never starts left of the screen", how);
        const int fieldRight = layout.clientOrigin.x() - 2 + layout.field.width();
        if (r.x() != 2)
            check(r.x() + r.width() >= fieldRight, "the window reaches the field's right edge",
                  how);
        check(r.height() == qMin(layout.rowCount, count) * (layout.fontPointSize + 5) + 10,
              "the window is as high as its rows and frame", how);
        const int below = layout.clientOrigin.y() + layout.field.height() - 3;
        const bool fitsBelow = below + r.height() <= layout.workAreaBottom;
        check(r.y() == (fitsBelow ? below : below - r.height() - layout.field.height()),
              "the window lies under the field, or above it near the bottom of the work area", how);

        QStringList rows, values;
        const int n = data.ConsumeIntegralInRange<int>(0, 8);
        for (int i = 0; i < n; ++i) {
            rows.append(fuzzing::pickText(data, 3));
            values.append(fuzzing::pickText(data, 2));
        }
        const QString text = fuzzing::pickText(data, 3);
        const int row = ComboPreselectedRow(rows, values, text);
        if (rows.isEmpty()) {
            check(row == -1, "a list without rows has no chosen row");
        } else {
            int expected = 0;
            if (!text.isEmpty()) {
                for (int i = 0; i < n; ++i) {
                    if (rows[i] == text || values[i] == text) {
                        expected = i;
                        break;
                    }
                }
            }
            check(row == expected, "the first row whose text or value is the field's, else 0",
                  QStringLiteral("text '%1' rows '%2' values '%3' -> %4")
                      .arg(text, rows.join(QLatin1Char('|')), values.join(QLatin1Char('|')))
                      .arg(row));
        }
    } catch (const std::exception &e) {
        fuzzing::unexpectedException(&e);
    } catch (...) {
        fuzzing::unexpectedException(nullptr);
    }
    return 0;
}
