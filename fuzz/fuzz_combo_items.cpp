// The choices of a drop-down field: ComboItemValue for any index and ComboItemByKey for any
// typed key, over any Items text.
//
// Invariants: a value is the part of one non-empty entry before its first value mark, and
// an index outside the entries gives ''; a key gives the field's text back, a value whose
// first letter is the key's (in the system's upper case), or '' for an empty Items text.

#include "fuzz_input.h"

#include "controls/engines/combo_items.h"
#include "toolkit/core/locale.h"

using namespace K_Edit;
using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    try {
        const QString items = fuzzing::pickText(data, 80);
        const int index = data.ConsumeIntegralInRange<int>(-2, 20);
        const QString text = fuzzing::pickText(data, 10);
        const QChar key = fuzzing::pickChar(data);
        const QString how = QStringLiteral("items '%1' index %2 text '%3' key '%4'")
                                .arg(items)
                                .arg(index)
                                .arg(text, QString(key));

        const QStringList entries = items.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        QStringList values;
        for (const QString &entry : entries)
            values.append(entry.section(ValueMark, 0, 0));

        const QString value = ComboItemValue(items, index);
        if (index < 0 || index >= entries.size())
            check(value.isEmpty(), "an index outside the entries gives ''", how);
        else
            check(value == values.at(index), "the value is the entry's part before its mark",
                  how + QStringLiteral(" -> ") + value);

        const QString chosen = ComboItemByKey(items, text, key);
        if (items.isEmpty()) {
            check(chosen.isEmpty(), "empty Items empty the field", how);
        } else if (chosen != text) {
            check(values.contains(chosen), "a key chooses one of the values",
                  how + QStringLiteral(" -> ") + chosen);
            check(toolkit::Locale::upper(chosen.left(1)) == toolkit::Locale::upper(QString(key)),
                  "the chosen value begins with the key", how + QStringLiteral(" -> ") + chosen);
        }
    } catch (const std::exception &e) {
        fuzzing::unexpectedException(&e);
    } catch (...) {
        fuzzing::unexpectedException(nullptr);
    }
    return 0;
}
