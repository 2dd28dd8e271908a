/*
 * Works on the text of number fields without touching a widget. The key checks and
 * KeepAllowedChars guard typing. NormalizeNumberText splits the text into whole and fraction
 * digits, rewrites the whole part through wholePartText and checks the result against the Currency
 * range. ReadNumberOnExit maps both separators to the system one, normalises, then reads the value
 * back. The remaining functions serve the Value setter and the typing set.
 */
#include "number_text.h"

#include "toolkit/core/error.h"
#include "toolkit/core/numbers.h"

namespace K_Edit {

using toolkit::Currency;

namespace {

const QChar Minus = QLatin1Char('-');
const QChar Comma = QLatin1Char(',');
const QChar Dot = QLatin1Char('.');

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

[[noreturn]] void throwNoNumber(const QString &text)
{
    throw toolkit::ConvertError(QStringLiteral("'%1' není platné číslo.").arg(text));
}

[[noreturn]] void throwTooLarge(const QString &text)
{
    throw toolkit::OverflowError(QStringLiteral("'%1' je příliš velké číslo.").arg(text));
}

// The whole part (digits only, not empty) as the general format writes its value, which
// drops the leading zeros. `original` is the text named in an error.
QString wholePartText(const QString &digits, QChar separator, const QString &original)
{
    qsizetype first = 0;
    // The loop stops one short of the end, so an all-zero part keeps its last digit: "0042" gives
    // "42", and "000" gives "0".
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    // More than 15 digits can only be beyond the largest whole part of a Currency; checking
    // here also keeps a run of hundreds of digits away from the float conversion.
    if (digits.size() - first > 15)
        throwTooLarge(original);
    Currency value;
    if (!Currency::tryFromDouble(toolkit::StrToFloat(digits.mid(first), separator), &value))
        throwTooLarge(original);
    return toolkit::FloatToStrGeneral(value, separator);
}

} // namespace

bool RejectSeparatorKey(const QString &text, int selStart, QChar key)
{
    if (key != Comma && key != Dot)
        return false;
    // With the caret at 0 in front of a "-", a separator typed there would land before the sign.
    return text.contains(Comma) || text.contains(Dot) || (selStart == 0 && text.contains(Minus));
}

bool RejectMinusKey(const QString &text, int selStart, QChar key)
{
    if (key != Minus)
        return false;
    return text.contains(Minus) || selStart != 0;
}

QString KeepAllowedChars(const QString &text, const CharSet &chars)
{
    QString kept;
    for (const QChar c : text) {
        if (chars.contains(c))
            kept += c;
    }
    return kept;
}

void NormalizeNumberText(QString &s, QChar separator, int decimal, int decimalShow)
{
    if (s.isEmpty())
        return;
    decimal = qMax(0, decimal);
    decimalShow = qMax(0, decimalShow);

    QString text = s;
    const bool negative = text.startsWith(Minus);
    if (negative)
        text.remove(0, 1);
    // This cut must come before the loop below, which would otherwise join the fraction digits to
    // the whole part: "12,7" with decimal 0 gives "12", not "127".
    if (decimal == 0) {
        const qsizetype at = text.indexOf(separator);
        if (at >= 0)
            text.truncate(at);
    }

    QString whole;
    QString fraction;
    bool separatorSeen = false;
    // Every separator after the first is dropped, but the digits after it still join the fraction:
    // "1,2,3" gives whole "1" and fraction "23".
    for (const QChar c : std::as_const(text)) {
        if (isAsciiDigit(c))
            (separatorSeen ? fraction : whole) += c;
        else if (c == separator)
            separatorSeen = true;
    }
    // ",5" gets the whole part "0". A "-" alone, or a text with no digit, keeps an empty whole
    // part and throws below.
    if (separatorSeen && whole.isEmpty())
        whole = QStringLiteral("0");
    if (whole.isEmpty())
        throwNoNumber(s);

    QString result = wholePartText(whole, separator, s);
    // With decimal 2, fraction "5" becomes ",50" and "567" becomes ",56".
    if (decimal > 0)
        result += separator + fraction.left(decimal).leftJustified(decimal, QLatin1Char('0'));
    // With decimal 0 and decimalShow 2, "12" becomes "12,00". With decimal 2 and decimalShow 4,
    // "12,50" becomes "12,5000".
    if (decimalShow > decimal) {
        if (decimal == 0)
            result += separator;
        result += QString(decimalShow - decimal, QLatin1Char('0'));
    }

    // A fraction can still carry the whole part past the largest Currency
    // (922337203685477,9999 reads as a double of ...478).
    Currency value;
    if (!Currency::tryFromDouble(toolkit::StrToFloat(result, separator), &value))
        throwTooLarge(s);
    if (negative && !value.isZero())
        result.prepend(Minus);
    s = result;
}

QString CutFraction(const QString &text, QChar separator, int decimal)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return text;
    // With decimal 2, "12,345" gives "12,34"; with decimal 0 it gives "12".
    return text.left(decimal > 0 ? at + 1 + decimal : at);
}

QString ValueToText(Currency value, TTypeEdit type, QChar separator)
{
    switch (type) {
    case teCurrency:
    case teFloat:
        return toolkit::FloatToStrGeneral(value, separator);
    case teInteger: {
        // In whole ten-thousandths, so that no value near the ends goes through a double.
        const qint64 half = Currency::Scale / 2;
        qint64 whole = value.raw() / Currency::Scale;
        const qint64 rest = value.raw() % Currency::Scale;
        const qint64 away = rest < 0 ? -1 : 1;
        // C++ division truncates toward zero, so rest carries the value's sign. With Scale 10000,
        // a raw 25000 (2.5) gives whole 2 and a rest of exactly half; 2 is even, so it stays. A
        // raw 35000 gives 4, and -35000 gives -4.
        if (qAbs(rest) > half || (qAbs(rest) == half && whole % 2 != 0))
            whole += away;
        return QString::number(whole);
    }
    case teString:
    case teMask:
    case teComboBox:
        break;
    }
    return QString();
}

Currency ClampValue(Currency value, Currency min, Currency max)
{
    // Max is applied first, so when both bounds are set and min lies above max, min wins: min 10,
    // max 5 and value 7 give 10.
    if (!max.isZero() && value > max)
        value = max;
    if (!min.isZero() && value < min)
        value = min;
    return value;
}

NumberReading ReadNumberOnExit(const QString &fieldText, QChar systemSeparator, int decimal,
                               int decimalShow)
{
    QString text = fieldText;
    // Commas become dots first, then every dot becomes the system separator, so both kinds end as
    // one.
    text.replace(Comma, Dot);
    text.replace(Dot, systemSeparator);
    NormalizeNumberText(text, systemSeparator, decimal, decimalShow);

    NumberReading reading;
    reading.text = text;
    if (text.isEmpty()) {
        reading.empty = true;
        return reading;
    }
    text.replace(systemSeparator, Dot);
    double number = 0.0;
    reading.readable =
        toolkit::ValStrict(text, &number) && Currency::tryFromDouble(number, &reading.value);
    return reading;
}

CharSet AllowedNumberChars(TTypeEdit type, int decimal, Currency valueMin, Currency valueMax,
                           TNumberArea area)
{
    if (!isNumberType(type))
        return {};
    CharSet chars;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        chars.insert(QChar(d));
    if ((type == teCurrency || type == teFloat) && decimal > 0) {
        chars.insert(Comma);
        chars.insert(Dot);
    }
    const Currency zero;
    // Both bounds at 0 means no range, so "-" is allowed; min 0 with max 100 allows no "-".
    if (valueMax < zero || valueMin < zero || (valueMin.isZero() && valueMax.isZero()))
        chars.insert(Minus);
    if (area == naOnlyPositive || area == naPositive)
        chars.remove(Minus);
    if (area == naOnlyNegative || area == naNegative)
        chars.insert(Minus);
    return chars;
}

} // namespace K_Edit
