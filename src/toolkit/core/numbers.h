#pragma once
// Number conversions: text to float with a given decimal separator, the general float
// format, the "%n" number format, and strict reading with ".".
//
// None of these looks at the system's settings: the caller hands in the separator it means
// (usually toolkit::Locale::decimalSeparator()).

#include "currency.h"

#include <QChar>
#include <QString>

namespace toolkit {

// Reads a float written with the given decimal separator: optional spaces, an optional
// "+" or "-", digits with at most one separator (at least one digit in all), an optional
// exponent ("E" or "e", an optional sign, digits), optional spaces. The whole text must
// read. A value too small for a double reads as 0; one too large does not read.
// Throws ConvertError naming the text ("'abc' není platné číslo.").
double StrToFloat(const QString &text, QChar separator);
bool TryStrToFloat(const QString &text, QChar separator, double *result);

// The general float format: the value rounded to 15 significant digits (a tie at the 16th
// digit, which only a value that is exact in binary can have, away from zero), no trailing
// zeros, the given separator. Fixed notation unless the rounded value is 1e15 or more in size, or
// below 1e-5 in size; then scientific as mantissa, "E", a "-" for a negative exponent and
// the exponent without leading zeros ("1,5E15", "1E-7"). Zero (also -0) is "0"; NaN and
// the infinities are "NAN", "INF" and "-INF". Every Currency value falls in the fixed range.
QString FloatToStrGeneral(double value, QChar separator);
// The same format for an amount, rounded from its exact value and not from the nearest
// double: 505062712404225.4823 gives "505062712404225". A tie at the 16th digit goes away
// from zero, as above. Always fixed notation.
QString FloatToStrGeneral(Currency value, QChar separator);

// The "%n" number format: rounded to the given decimals (a half away from zero), digits in
// groups of three with the thousands separator (none when it is null), the decimal
// separator, a "-" for a negative value that does not round to zero.
QString FormatNumberN(double value, int decimals, QChar separator, QChar thousands);
inline QString FormatNumberN(double value, QChar separator, QChar thousands)
{
    return FormatNumberN(value, 2, separator, thousands);
}
// The same for an amount, rounded from its exact value (1.005 gives "1,01").
QString FormatNumberN(Currency value, int decimals, QChar separator, QChar thousands);

// Strict reading of standard notation with "." as separator: an optional sign, digits,
// optionally "." and a fraction (at least one digit in all), an optional exponent. No
// spaces; the whole text must read.
bool ValStrict(const QString &text, double *result);

} // namespace toolkit
