#include "currency.h"

#include "error.h"

#include <cmath>

namespace toolkit {

namespace {

// The largest whole part a Currency holds, and the magnitudes of its two ends in
// ten-thousandths (the negative end is one further out).
constexpr double MaxWholePart = 922337203685477.0;
constexpr quint64 MaxPositiveUnits = quint64(std::numeric_limits<qint64>::max());
constexpr quint64 MaxNegativeUnits = MaxPositiveUnits + 1;

bool fromMagnitude(bool negative, quint64 units, Currency *result)
{
    if (units > (negative ? MaxNegativeUnits : MaxPositiveUnits))
        return false;
    // Negating in unsigned arithmetic keeps the most negative value from overflowing.
    const quint64 bits = negative ? quint64(0) - units : units;
    *result = Currency::fromRaw(static_cast<qint64>(bits));
    return true;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool Currency::tryFromDouble(double value, Currency *result) noexcept
{
    if (!std::isfinite(value))
        return false;
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const double whole = std::trunc(magnitude);
    if (whole > MaxWholePart)
        return false;

    // The whole part is scaled in integers; only the fraction goes through a floating
    // multiplication, and fma gives the exact error of that one rounding, so a product that
    // merely looks like a half after rounding is still decided by its true value.
    const double fraction = magnitude - whole;
    const double scaled = fraction * double(Scale);
    const double error = std::fma(fraction, double(Scale), -scaled);
    double units = std::floor(scaled);
    const double rest = scaled - units;
    const bool tie = rest == 0.5 && error == 0.0;
    if (rest > 0.5 || (rest == 0.5 && error > 0.0) || (tie && std::fmod(units, 2.0) != 0.0))
        units += 1.0;

    const quint64 total = quint64(whole) * quint64(Scale) + quint64(units);
    Currency c;
    if (!fromMagnitude(negative, total, &c))
        return false;
    if (result)
        *result = c;
    return true;
}

Currency Currency::fromDouble(double value)
{
    Currency c;
    if (!tryFromDouble(value, &c))
        throw OverflowError(
            QStringLiteral("Číslo %1 je mimo rozsah měny.").arg(QString::number(value, 'g', 17)));
    return c;
}

double Currency::toDouble() const noexcept
{
    // Whole part and fraction separately: the whole part (at most 15 digits) is exact, so
    // the sum is rounded once and not twice as raw / 10000.0 would be.
    const qint64 whole = m_raw / Scale;
    const qint64 fraction = m_raw % Scale;
    return double(whole) + double(fraction) / double(Scale);
}

QString Currency::toString() const
{
    const bool negative = m_raw < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(m_raw) : quint64(m_raw);
    QString text = QString::number(magnitude / quint64(Scale));
    quint64 fraction = magnitude % quint64(Scale);
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

bool Currency::fromString(const QString &text, Currency *result)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = n > 0 && text.at(0) == QLatin1Char('-');
    if (negative)
        ++i;

    quint64 whole = 0;
    const qsizetype wholeStart = i;
    for (; i < n && isAsciiDigit(text.at(i)); ++i) {
        whole = whole * 10 + quint64(text.at(i).unicode() - '0');
        if (whole > quint64(MaxWholePart) + 1)
            return false;
    }
    if (i == wholeStart)
        return false;

    quint64 fraction = 0;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        int digits = 0;
        for (; i < n && isAsciiDigit(text.at(i)); ++i, ++digits) {
            if (digits == 4)
                return false;
            fraction = fraction * 10 + quint64(text.at(i).unicode() - '0');
        }
        if (digits == 0)
            return false;
        for (; digits < 4; ++digits)
            fraction *= 10;
    }
    if (i != n)
        return false;

    Currency c;
    if (!fromMagnitude(negative, whole * quint64(Scale) + fraction, &c))
        return false;
    if (result)
        *result = c;
    return true;
}

} // namespace toolkit
