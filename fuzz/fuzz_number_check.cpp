// The checks of a number field on leaving: CheckNumber with any text, allowed characters,
// sign rule and bounds, and FillMessageText with any message.
//
// Invariants: the message, when there is one, is one of the field's five kinds (not a
// number, with the text between the quotation marks; a sign rule's line and the value "does
// not fit"; the upper or the lower bound); a text that passes reads as a number that keeps
// the sign rule and lies within the bounds that count; without a sign rule and bounds only
// "not a number" can fail. Nothing is thrown.

#include "fuzz_input.h"

#include "controls/engines/number_check.h"
#include "controls/engines/number_text.h"

#include <cmath>

using namespace K_Edit;
using fuzzing::check;

namespace {

toolkit::Currency pickBound(FuzzedDataProvider &data)
{
    // Bounds as a form stores them: whole numbers and hundredths, 0 often.
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return toolkit::Currency();
    case 1:
        return toolkit::Currency::fromRaw(data.ConsumeIntegralInRange<qint64>(-1000000, 1000000) *
                                          10000);
    default:
        return toolkit::Currency::fromRaw(
            data.ConsumeIntegralInRange<qint64>(-100000000000LL, 100000000000LL) * 100);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    try {
        const QString message = fuzzing::pickText(data, 12) +
                                (data.ConsumeBool() ? QStringLiteral("%%") : QString()) +
                                fuzzing::pickText(data, 12);
        const QString filler = fuzzing::pickText(data, 8);
        const QString filled = FillMessageText(filler, message);
        const qsizetype at = message.indexOf(QLatin1String("%%"));
        check(at < 0 ? filled == message
                     : filled == message.left(at) + filler + message.mid(at + 2),
              "the first %% is replaced by the text",
              QStringLiteral("'%1' in '%2' -> '%3'").arg(filler, message, filled));

        const QChar separator = data.ConsumeBool() ? QLatin1Char(',') : QLatin1Char('.');
        NumberRules rules;
        const QString allowed =
            data.ConsumeBool() ? QStringLiteral("0123456789,.-") : fuzzing::pickText(data, 6);
        rules.allowedChars = CharSet(allowed.begin(), allowed.end());
        rules.area = TNumberArea(data.ConsumeIntegralInRange<int>(naUnspecified, naNegative));
        rules.valueMin = pickBound(data);
        rules.valueMax = pickBound(data);
        const QString text = fuzzing::pickText(data, 24);
        const QString how = QStringLiteral("text '%1' allowed '%2' area %3 min %4 max %5")
                                .arg(text, allowed)
                                .arg(int(rules.area))
                                .arg(rules.valueMin.toDouble())
                                .arg(rules.valueMax.toDouble());

        const std::optional<QString> failure = CheckNumber(text, rules, separator, QChar(' '));
        const QString notANumber =
            FillMessageText(text, QStringLiteral("Zadaná číselná hodnota \"%%\" není číslo !"));
        if (failure) {
            const QString &m = *failure;
            const bool known =
                m == notANumber ||
                ((m.startsWith(QStringLiteral("Zadání je pouze pro ")) ||
                  m.startsWith(QStringLiteral("Zadání platí pro "))) &&
                 m.count(QLatin1Char('\n')) == 1 && m.endsWith(QStringLiteral(" nevyhovuje."))) ||
                ((m.startsWith(QStringLiteral("Maximální číselná hodnota je \"")) ||
                  m.startsWith(QStringLiteral("Minimální číselná hodnota je \""))) &&
                 m.endsWith(QLatin1Char('"')));
            check(known, "the message is one of the field's own", how + QStringLiteral(" -> ") + m);
            if (rules.area == naUnspecified && rules.valueMin.isZero() && rules.valueMax.isZero())
                check(m == notANumber, "without rules only a text that is no number fails",
                      how + QStringLiteral(" -> ") + m);
            return 0;
        }

        // Read the reduced text on our own, with "." for the separator.
        QString reduced = KeepAllowedChars(text, rules.allowedChars);
        reduced.replace(separator, QLatin1Char('.'));
        bool ok = false;
        const double v = reduced.toDouble(&ok);
        check(ok && std::isfinite(v), "a text that passes is a number", how);
        const double rounding = 0.00005; // the value is kept to four decimals
        switch (rules.area) {
        case naOnlyPositive:
            check(v > 0, "only a value above 0 passes", how);
            break;
        case naOnlyNegative:
            check(v < 0, "only a value below 0 passes", how);
            break;
        case naPositive:
            check(v >= -rounding, "only a value of 0 or above passes", how);
            break;
        case naNegative:
            check(v <= rounding, "only a value of 0 or below passes", how);
            break;
        case naUnspecified:
            break;
        }
        const double min = rules.valueMin.toDouble(), max = rules.valueMax.toDouble();
        if (max != 0 || min < 0)
            check(v <= max + rounding, "a text that passes keeps the upper bound", how);
        if (min != 0 || max > 0)
            check(v >= min - rounding, "a text that passes keeps the lower bound", how);
    } catch (const std::exception &e) {
        fuzzing::unexpectedException(&e);
    } catch (...) {
        fuzzing::unexpectedException(nullptr);
    }
    return 0;
}
