// The number text of the number fields: NormalizeNumberText with any text, separator and
// digit counts, and the reading phase of leaving the field (ReadNumberOnExit).
//
// Invariants: a text that normalises has the canonical form (an optional "-" for a value
// other than 0, a whole part without leading zeros, exactly the digits the field shows
// behind the separator) and normalises to itself; a normalised number reads back as a
// Currency; otherwise the toolkit's conversion or overflow error was raised and the text
// was left as it was. Nothing else is thrown.

#include "fuzz_input.h"

#include "controls/engines/number_text.h"
#include "toolkit/core/error.h"

#include <QRegularExpression>

using namespace K_Edit;
using fuzzing::check;

namespace {

void checkCanonical(const QString &text, QChar separator, int decimal, int decimalShow,
                    const QString &how)
{
    const int shown = qMax(qMax(decimal, 0), qMax(decimalShow, 0));
    const QString sep = QRegularExpression::escape(QString(separator));
    const QString pattern =
        shown > 0 ? QStringLiteral("^-?(0|[1-9][0-9]*)%1[0-9]{%2}$").arg(sep).arg(shown)
                  : QStringLiteral("^-?(0|[1-9][0-9]*)$");
    check(QRegularExpression(pattern).match(text).hasMatch(), "a normalised text is canonical",
          how);
    const QString digits = QString(text).remove(QLatin1Char('-')).remove(separator);
    if (text.startsWith(QLatin1Char('-')))
        check(digits.contains(QRegularExpression(QStringLiteral("[1-9]"))),
              "only a value other than 0 keeps its minus", how);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    static const QChar separators[] = {QLatin1Char(','), QLatin1Char('.'), QLatin1Char('\''),
                                       QChar(0x066B)};
    const QChar separator = separators[data.ConsumeIntegralInRange<int>(0, 3)];
    const int decimal = data.ConsumeIntegralInRange<int>(-1, 12);
    const int decimalShow = data.ConsumeIntegralInRange<int>(-1, 14);
    const QString input = fuzzing::pickText(data, 48);
    const QString how = QStringLiteral("'%1' separator '%2' decimal %3 show %4")
                            .arg(input, QString(separator))
                            .arg(decimal)
                            .arg(decimalShow);

    try {
        QString text = input;
        bool raised = false;
        try {
            NormalizeNumberText(text, separator, decimal, decimalShow);
        } catch (const toolkit::ConvertError &) {
            raised = true;
        } catch (const toolkit::OverflowError &) {
            raised = true;
        }
        if (raised) {
            check(text == input, "a failed normalisation leaves the text", how);
        } else if (input.isEmpty()) {
            check(text.isEmpty(), "an empty text stays empty", how);
        } else {
            const QString result = how + QStringLiteral(" -> ") + text;
            checkCanonical(text, separator, decimal, decimalShow, result);
            QString again = text;
            NormalizeNumberText(again, separator, decimal, decimalShow);
            check(again == text, "a normalised text normalises to itself", result);
        }

        // Leaving the field: "," and "." both count as the separator.
        try {
            const NumberReading reading = ReadNumberOnExit(input, separator, decimal, decimalShow);
            if (reading.empty) {
                check(reading.text.isEmpty(), "an empty reading has an empty text", how);
            } else {
                checkCanonical(reading.text, separator, decimal, decimalShow,
                               how + QStringLiteral(" read as ") + reading.text);
                check(reading.readable, "a normalised number reads back",
                      how + QStringLiteral(" read as ") + reading.text);
            }
        } catch (const toolkit::ConvertError &) {
        } catch (const toolkit::OverflowError &) {
        }
    } catch (const std::exception &e) {
        fuzzing::unexpectedException(&e);
    } catch (...) {
        fuzzing::unexpectedException(nullptr);
    }
    return 0;
}
