/*
 * Decides whether a number field's text passes its rules and, if not, which message to show.
 * CheckNumber runs three checks in order and stops at the first failure. First, the filtered text
 * must read as a number that fits a Currency. Second, its sign must fit the number area, as
 * signRuleFailure judges. Third, it must lie within the bounds. FillMessageText puts the raw,
 * unfiltered text into the not-a-number message.
 */
#include "number_check.h"

#include "number_text.h"
#include "toolkit/core/numbers.h"

namespace K_Edit {

using toolkit::Currency;

namespace {

const QString NotANumber = QStringLiteral("Zadaná číselná hodnota \"%%\" není číslo !");
const QString Unsuitable = QStringLiteral("\n%1 nevyhovuje.");

// The first line of the sign rule's message, or an empty text when v passes.
QString signRuleFailure(TNumberArea area, Currency v)
{
    const Currency zero;
    // naOnlyPositive and naOnlyNegative refuse 0 as well, while naPositive and naNegative admit
    // it: v = 0 fails naOnlyPositive but passes naPositive.
    switch (area) {
    case naUnspecified:
        break;
    case naOnlyPositive:
        if (!(v > zero))
            return QStringLiteral("Zadání je pouze pro kladná čísla.");
        break;
    case naOnlyNegative:
        if (!(v < zero))
            return QStringLiteral("Zadání je pouze pro záporná čísla.");
        break;
    case naPositive:
        if (v < zero)
            return QStringLiteral("Zadání platí pro kladná čísla.");
        break;
    case naNegative:
        if (v > zero)
            return QStringLiteral("Zadání platí pro záporná čísla.");
        break;
    }
    return QString();
}

QString quoted(Currency bound, QChar separator)
{
    return QLatin1Char('"') + toolkit::FloatToStrGeneral(bound, separator) + QLatin1Char('"');
}

} // namespace

QString FillMessageText(const QString &text, const QString &message)
{
    const qsizetype at = message.indexOf(QLatin1String("%%"));
    if (at < 0)
        return message;
    return QString(message).replace(at, 2, text);
}

std::optional<QString> CheckNumber(const QString &text, const NumberRules &rules, QChar separator,
                                   QChar thousands)
{
    double number = 0.0;
    Currency v;
    // A text that does not parse and a number beyond the Currency range both get the same message.
    if (!toolkit::TryStrToFloat(KeepAllowedChars(text, rules.allowedChars), separator, &number) ||
        !Currency::tryFromDouble(number, &v))
        return FillMessageText(text, NotANumber);

    const QString sign = signRuleFailure(rules.area, v);
    if (!sign.isEmpty())
        return sign + Unsuitable.arg(toolkit::FormatNumberN(v, 2, separator, thousands));

    const Currency zero;
    const Currency &min = rules.valueMin;
    const Currency &max = rules.valueMax;
    // With min 0 and max 100 the lower check still runs because max > 0, so -1 fails it. With min
    // 10 and max 0 neither condition here holds, so no upper bound applies.
    if ((!max.isZero() || min < zero) && v > max)
        return QStringLiteral("Maximální číselná hodnota je ") + quoted(max, separator);
    if ((!min.isZero() || max > zero) && v < min)
        return QStringLiteral("Minimální číselná hodnota je ") + quoted(min, separator);
    return std::nullopt;
}

} // namespace K_Edit
